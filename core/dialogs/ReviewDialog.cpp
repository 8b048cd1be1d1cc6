/*
 * Decides when to ask for a rating and records the answer. AppLaunched counts a use in the
 * settings record; CheckShowDialog tests that record and tries the store's own review request
 * before falling back to the canvas with three buttons. Each answer changes the same record and
 * saves it, and NeedShowDialog reads it back the next time. A new major or minor version replaces
 * the record, and the old answer goes with it.
 */
#include "core/dialogs/ReviewDialog.h"

#include "core/base/VersionStringComparer.h"
#include "core/dialogs/OpenBrowserSwitch.h"
#include "core/dialogs/ReviewManager.h"
#include "core/save/SaveDataManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceClock.h"
#include "engine/runtime/Log.h"

#include <cmath>
#include <cstdio>

ENGINE_DEFINE_TYPE(ReviewDialog)

namespace
{

// The earliest date the calendar holds, 0100-01-01.
constexpr double FIRST_OLE_DATE = -657434.0;

// Today() is a midnight, so this is a whole number of days.
double TodayOle()
{
    return engine::DeviceClock::ToOleDate(engine::DeviceClock::Today());
}

// A stored date after today would hold the prompt back until then, for ever if the file is damaged.
bool IsPastDate(double oleDate, double today)
{
    return std::isfinite(oleDate) && oleDate >= FIRST_OLE_DATE && oleDate <= today;
}

// True when the date was replaced.
bool RepairDate(double& date, const char* member, double today, const SaveDataManager& settings)
{
    // An unset reminder date of 0 passes this test and is left alone. With today at 45200, a
    // stored 45300 fails and becomes 45200, so the wait starts over from today.
    if (IsPastDate(date, today))
        return false;
    char number[32];
    std::snprintf(number, sizeof number, "%g", date);
    engine::Log::Error("Settings file " + settings.FilePath() + ": reviewInfo." + member + " " + number +
                       " is not a date up to today, so it counts from today");
    date = today;
    return true;
}

} // namespace

void ReviewDialog::Describe(engine::TypeBuilder<ReviewDialog>& type)
{
    type.Field("playerSetting", &ReviewDialog::playerSetting)
        .Field("canvasObject", &ReviewDialog::canvasObject)
        .Field("needDay", &ReviewDialog::needDay)
        .Field("needUseCount", &ReviewDialog::needUseCount)
        .Field("reminderDay", &ReviewDialog::reminderDay)
        .Operation("OnYesButtonClick", &ReviewDialog::OnYesButtonClick)
        .Operation("OnLaterButtonClick", &ReviewDialog::OnLaterButtonClick)
        .Operation("OnNeverButtonClick", &ReviewDialog::OnNeverButtonClick)
        .Operation("ShowDialog", &ReviewDialog::ShowDialog)
        .Operation("HideDialog", &ReviewDialog::HideDialog);
}

void ReviewDialog::Awake()
{
    if (CheckInstance())
        engine::DontDestroyOnLoad(GetGameObject());
    // Outside the condition, so the canvas is hidden even when this is not the accepted instance.
    HideDialog();
}

void ReviewDialog::AppLaunched()
{
    if (ReviewDialog* dialog = Instance())
        dialog->AddUseCount();
}

void ReviewDialog::CheckShowDialog()
{
    ReviewDialog* dialog = Instance();
    if (!dialog || !dialog->NeedShowDialog())
        return;
    ReviewManager* store = ReviewManager::Instance();
    // An accepted store request counts as this version's answer; otherwise, or with no
    // ReviewManager, the prompt appears.
    if (store && store->RequestReview())
        dialog->OnCallReviewAPI();
    else
        dialog->ShowDialog();
}

void ReviewDialog::AddUseCount()
{
    SaveDataManager& settings = SaveDataManager::Instance();
    const std::string version = CurrentVersion();
    ::ReviewInfo* info = settings.ReviewInfo();
    // Compares major and minor only: 1.2.0 and 1.2.5 share one count, while 1.3.0 starts a new
    // record at one use.
    if (info && VersionStringComparer::Equals(info->version, version, VersionStringComparer::Level::Minor))
    {
        ++info->useCount;
        settings.Save();
        return;
    }
    // No record yet, or another major or minor version: counting starts again, with no answer.
    settings.SetReviewInfo(ReviewInfo::CreateFromVersion(version));
}

bool ReviewDialog::NeedShowDialog()
{
    SaveDataManager& settings = SaveDataManager::Instance();
    ::ReviewInfo* info = settings.ReviewInfo();
    // Either answer silences the prompt for as long as this record lasts.
    if (!info || info->ratedCurrentVersion || info->declinedCurrentVersion)
        return false;
    const double today = TodayOle();
    // Two separate calls, because joining them with || would skip the second date whenever the
    // first was repaired.
    const bool firstRepaired = RepairDate(info->firstUseDate, "firstUseDate", today, settings);
    const bool reminderRepaired = RepairDate(info->reminderStartDate, "reminderStartDate", today, settings);
    if (firstRepaired || reminderRepaired)
        settings.Save();
    // Both dates are local midnights, so the differences are whole days.
    if (today - info->firstUseDate < needDay || info->useCount < needUseCount)
        return false;
    // With reminderDay 1, pressing Later today gives 0 >= 1 and no prompt; tomorrow gives 1 >= 1.
    // A date of 0 lies so far back that it holds nothing up.
    return today - info->reminderStartDate >= reminderDay;
}

void ReviewDialog::ShowDialog()
{
    if (engine::GameObject* canvas = canvasObject.Get())
        canvas->SetActive(true);
    else
        engine::Log::Error(GetGameObject().Path() + ": ReviewDialog has no canvasObject to show");
}

void ReviewDialog::HideDialog()
{
    if (engine::GameObject* canvas = canvasObject.Get())
        canvas->SetActive(false);
    else
        engine::Log::Error(GetGameObject().Path() + ": ReviewDialog has no canvasObject to hide");
}

void ReviewDialog::OnYesButtonClick()
{
    HideDialog();
    SaveDataManager& settings = SaveDataManager::Instance();
    // Saved before the store opens, so the answer is kept even if the user does not come back. It
    // records the press, not an actual rating.
    Record(settings).ratedCurrentVersion = true;
    settings.Save();
    if (OpenBrowserSwitch* store = GetGameObject().GetComponent<OpenBrowserSwitch>())
        store->PlayBrowser();
    else
        engine::Log::Error(GetGameObject().Path() + ": no OpenBrowserSwitch beside the ReviewDialog to open the store");
}

void ReviewDialog::OnLaterButtonClick()
{
    HideDialog();
    SaveDataManager& settings = SaveDataManager::Instance();
    // Only the reminder date moves; the use count and first date stay, so just the reminder wait
    // has to pass again.
    Record(settings).reminderStartDate = TodayOle();
    settings.Save();
}

void ReviewDialog::OnNeverButtonClick()
{
    HideDialog();
    SaveDataManager& settings = SaveDataManager::Instance();
    // Lasts until AddUseCount starts a record for another major or minor version.
    Record(settings).declinedCurrentVersion = true;
    settings.Save();
}

void ReviewDialog::OnCallReviewAPI()
{
    SaveDataManager& settings = SaveDataManager::Instance();
    Record(settings).ratedCurrentVersion = true;
    settings.Save();
}

std::string ReviewDialog::CurrentVersion() const
{
    // Without the settings object the version is empty, and the error is logged.
    if (playerSetting)
        return playerSetting->bundleVersion;
    engine::Log::Error(GetGameObject().Path() + ": ReviewDialog has no playerSetting, so the version is unknown");
    return {};
}

::ReviewInfo& ReviewDialog::Record(SaveDataManager& settings)
{
    // A record made here counts today as the first use. It is not saved here: each caller saves
    // after making its change.
    if (!settings.ReviewInfo())
        settings.savedata.reviewInfo = ReviewInfo::CreateFromVersion(CurrentVersion());
    return *settings.ReviewInfo();
}
