#include "xml_text.h"

std::string ElementText(pugi::xml_node node)
{
    // Parsed with parse_embed_pcdata, the first piece sits in the element itself.
    std::string text = node.value();
    for (pugi::xml_node piece = node.first_child(); piece; piece = piece.next_sibling())
        if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata)
            text += piece.value();
    return text;
}

std::string_view ElementTextView(pugi::xml_node node, std::string &storage)
{
    if (!node.first_child())
        return node.value();
    storage = ElementText(node);
    return storage;
}
