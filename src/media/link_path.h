#pragma once
// The link paths moved to the model (model/link_path.h); this name stays for the code that
// still includes it from here.
#include "model/link_path.h"
