#pragma once

#include "core/base/SingletonBehaviour.h"
#include "core/dialogs/ReviewInfo.h"
#include "core/save/PlayerSettingObject.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <string>

class SaveDataManager;

// Asks the parent, once the application has been used often enough, to rate it in the store: Yes opens the store
// page, Later asks again after some days, Never stops asking. Counts and answers belong to one major.minor version
// and live in the settings record.
class ReviewDialog : public SingletonBehaviour<ReviewDialog>
{
    ENGINE_TYPE(ReviewDialog, SingletonBehaviour<ReviewDialog>)
public:
    // Its bundleVersion is the current version.
    std::shared_ptr<PlayerSettingObject> playerSetting;
    // The prompt with its three buttons.
    engine::Ref<engine::GameObject> canvasObject;
    // Days since the first counted use, and counted uses, before the prompt may appear.
    int needDay = 0;
    int needUseCount = 5;
    // Days after Later before the prompt may appear again.
    int reminderDay = 1;

    // One use of the application, counted on the live prompt; nothing when there is none.
    static void AppLaunched();
    // Shows the prompt when the rule allows; the top menu asks once per run.
    static void CheckShowDialog();

    void OnYesButtonClick();
    void OnLaterButtonClick();
    void OnNeverButtonClick();

    void ShowDialog();
    void HideDialog();
    void AddUseCount();
    bool NeedShowDialog();
    void OnCallReviewAPI();

    bool destroyObject() const override { return true; }

protected:
    void Awake() override;

private:
    std::string CurrentVersion() const;
    // The record the buttons change; made for the current version if the settings have none yet.
    ::ReviewInfo& Record(SaveDataManager& settings);
};
