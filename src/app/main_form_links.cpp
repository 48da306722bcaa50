// The link window and the preview that follow the selected action, and the Tools menu's
// commands on the links of the whole diary.
#include "app/main_form.h"

#include "edit/diary_editor.h"

#include "widgets/messages.h"
#include "dialogs/person_dialog.h"
#include "dialogs/thing_dialog.h"
#include "links/link_form.h"
#include "links/link_preview_form.h"
#include "links/link_tool_commands.h"
#include "map/google_map_form.h"
#include "map/speed_form.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/diary.h"
#include "model/link_data.h"
#include "model/errors.h"
#include "settings/app_data.h"

#include <QAction>

void TMainForm::WireLinkWindows()
{
    FLinkForm->SetPreviewForm(FLinkPreviewForm);
    FLinkTools = new TLinkToolCommands(this, *FDiary, *FAppData);
    MakeThumbnailAction->setCheckable(true);
    ApplyLinkSettings();
    connect(FLinkForm, &TLinkForm::FileLinkSelected, this, &TMainForm::LinkSelected);
    connect(FLinkForm, &TLinkForm::LinksCleared, this, [this] { LinkSelected(QString(), nullptr); });
    connect(ReplaceLinkPathAction, &QAction::triggered, this, &TMainForm::ReplaceLinkPath);
    connect(JpegLatLongAction, &QAction::triggered, this, [this] { RunLinkTool(&TLinkToolCommands::JpegLatLong); });
    connect(MakeThumbnailAction, &QAction::triggered, this, [this] { RunLinkTool(&TLinkToolCommands::MakeThumbnail); });
    connect(DeleteThumbnailAction, &QAction::triggered, this,
            [this] { RunLinkTool(&TLinkToolCommands::DeleteThumbnail); });
    connect(LinkViewSettingsAction, &QAction::triggered, FLinkForm, &TLinkForm::EditViewInfo);
    // A thing or person opened from the link window is shown in its dialog, read-only.
    connect(FLinkForm, &TLinkForm::ThingLinkOpened, this, [this](TLinkData *Link) {
        if (auto *person = dynamic_cast<TPersonLink *>(Link)) {
            TPersonDialog dialog(this);
            dialog.SetCategoryList(&FDiary->CategoryList());
            dialog.SetPersonLink(person);
            dialog.SetIsReadOnly(true);
            dialog.exec();
        } else if (auto *thing = dynamic_cast<TThingLink *>(Link)) {
            TThingDialog dialog(this);
            dialog.SetCategoryList(&FDiary->CategoryList());
            dialog.SetDayDataList(&FDiary->DayDataList());
            dialog.SetThingLink(thing);
            dialog.SetIsReadOnly(true);
            dialog.exec();
        }
    });
}

void TMainForm::ApplyLinkSettings()
{
    // The settings record is replaced when a diary brings its own: take it again.
    FLinkForm->SetAppData(FAppData.get());
    FLinkForm->SetLinkViewInfo(&FAppData->ChildWindowInfo.LinkViewInfo);
    MakeThumbnailAction->setChecked(FAppData->IsMakeThumbnail);
}

void TMainForm::ShowActionLinks(TActData *Act)
{
    if (!FLinkForm)
        return;
    if (Act)
        FLinkForm->SetCategory(Act->Category() == ctUserCategory ? Act->UserCategory() : CategoryName(Act->Category()));
    FLinkForm->SetLinkDataList(Act ? Act->LinkDataList() : nullptr);
}

void TMainForm::LinkSelected(const QString &Category, TLinkData *Link)
{
    if (Link && !dynamic_cast<TGpsFileLink *>(Link)) {
        // No track: the speed graph is emptied, and the map goes back to the action's place
        // (or is cleared) before a photo's position may move it.
        FSpeedForm->SetLinkData(nullptr);
        FSpeedForm->Clear();
        const QList<TActData *> acts = SelectedActions();
        if (!acts.isEmpty())
            ShowActionOnMap(acts.first(), Category);
        else
            FMapForm->ClearShown();
        FMapForm->SetCategory(Category);
        FMapForm->SetLinkData(Link);
        return;
    }
    if (Link) {
        // The map shows a track or pans to a photo's position; the speed graph shows a track.
        FMapForm->SetCategory(Category);
        FMapForm->SetLinkData(Link);
        FSpeedForm->SetCategory(Category);
        FSpeedForm->SetLinkData(Link);
        return;
    }
    // No link any more. The place of the selected action, which the map has just been given,
    // stays; without one the map is cleared.
    const QList<TActData *> acts = SelectedActions();
    const bool hasPlace = !acts.isEmpty() &&
                          (acts.first()->Place()->Latitude() != 0 || acts.first()->Place()->Longitude() != 0);
    FMapForm->SetLinkData(nullptr);
    if (!hasPlace)
        FMapForm->ClearShown();
    FSpeedForm->SetLinkData(nullptr);
    FSpeedForm->Clear();
}

void TMainForm::RunLinkTool(bool (TLinkToolCommands::*Command)())
{
    auto run = [this, Command] {
        try {
            return (FLinkTools->*Command)();
        } catch (const ENuvikError &e) {
            ShowError(e.Message());
            return true;
        }
    };
    // Deleting the view files removes them from the disk at once: it cannot be undone, and only
    // marks the diary changed. Making them and writing the photos' places are steps.
    const bool deleting = Command == &TLinkToolCommands::DeleteThumbnail ||
                          (Command == &TLinkToolCommands::MakeThumbnail && FAppData->IsMakeThumbnail);
    bool changed = false;
    if (deleting) {
        changed = run();
        if (changed)
            FIsChange = true;
    } else {
        const QString text = Command == &TLinkToolCommands::JpegLatLong ? tr("JPEG緯度経度") : tr("リンク縮小ファイル作成");
        StoreDayEdits(FDayListView->currentItem());
        changed = FEditor->ChangeLinksAndPlaces(text, run);
    }
    MakeThumbnailAction->setChecked(FAppData->IsMakeThumbnail);
    if (changed) {
        // The link window, the preview and the others show the links again, and the actions'
        // places.
        PostWindowMessage(this, WM_LINKS_CHANGED);
        if (!deleting)
            PostWindowMessage(this, WM_DATA_CHANGED);
    }
}
