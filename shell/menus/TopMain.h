#pragma once

#include "core/dialogs/DialogWindow.h"
#include "core/save/PlayerSettingObject.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

// The home menu. Every visit switches sound on, shows the version, checks the scene bundles and lets sparkles play
// about the title; the first visit of a run also asks for the device permissions, offers the review prompt and
// records the launched version.
class TopMain : public engine::Behaviour
{
    ENGINE_TYPE(TopMain, engine::Behaviour)
public:
    static constexpr const char* VERSION_PREFIX = "ver.";
    static constexpr float TWINKLE_AREA = 2.0f;
    static constexpr float TWINKLE_DURATION = 100000.0f;
    static constexpr int TWINKLE_PER_SECOND = 2;

    engine::Ref<engine::GameObject> EmptyCollision; // blocks touches until the start-up steps have run
    engine::Ref<engine::Transform> twinkleTgt;      // may be none
    std::shared_ptr<PlayerSettingObject> playerSetting;
    engine::Ref<engine::Text> versionText;

    // The once-per-run checks have been made.
    static bool IsStatusChecked() { return s_isStatusChecked; }
    static void SetIsStatusChecked(bool checked) { s_isStatusChecked = checked; }

    void CheckAndroidPermission();
    bool ShouldShowAndroidPermissionDialog(const std::vector<std::string>& permissions) const;
    DialogWindow::ResultCallback CheckAndroidPermissionAction(std::vector<std::string> permissions) const;
    void CheckShowNewVersionDialog();
    void UpdateVersionText();

protected:
    void Start() override;

private:
    engine::Routine Run();
    std::string BundleVersion() const;

    static inline bool s_isStatusChecked = false;
};
