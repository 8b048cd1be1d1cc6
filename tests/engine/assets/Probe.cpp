/*
 * Supplies a component with many kinds of described field, and a fixture that isolates the asset
 * sources. Probes write their lifecycle events to one shared list, which the fixture empties, so a
 * test can read the order in which objects woke and were destroyed.
 */
#include "Probe.h"

#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"

#include <vector>

// Describes the record that Probe holds in its settings field, so nested values are read by name
// too.
void ProbeSettings::DescribeRecord(engine::RecordBuilder<ProbeSettings>& record)
{
    record.Field("gain", &ProbeSettings::gain).Field("name", &ProbeSettings::name);
}

ENGINE_DEFINE_TYPE(Probe)

void Probe::Describe(engine::TypeBuilder<Probe>& type)
{
    type.Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("mode", &Probe::mode)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("area", &Probe::area)
        .Field("values", &Probe::values)
        .Field("triple", &Probe::triple)
        .Field("settings", &Probe::settings)
        .Field("kinds", &Probe::kinds)
        .Field("target", &Probe::target)
        .Field("other", &Probe::other)
        .Field("sprite", &Probe::sprite)
        .Field("sheetSprite", &Probe::sheetSprite)
        .Field("clip", &Probe::clip)
        .Field("prefab", &Probe::prefab)
        .Field("curveAsset", &Probe::curveAsset)
        .Field("curve", &Probe::curve)
        .Field("data", &Probe::data)
        .Field("onHit", &Probe::onHit)
        .Operation("Hit", &Probe::Hit)
        .Operation("AddScore", &Probe::AddScore)
        .Operation("Shake", &Probe::Shake);
}

// Shared by all probes and kept outside them, so an OnDestroy entry can still be read after its
// probe is gone.
std::vector<std::string>& Probe::Events()
{
    static std::vector<std::string> events;
    return events;
}

void Probe::Awake()
{
    // The scene is noted at the moment of waking, since the active scene may be another one by the
    // time a test looks.
    const engine::Scene& scene = engine::Application::Current().ActiveScene();
    awakeScene = scene.Name();
    awakeIndex = scene.BuildIndex();
    Events().push_back(label + ":Awake");
}

void Probe::OnDestroy()
{
    Events().push_back(label + ":OnDestroy");
}

FixtureAssets::FixtureAssets()
{
    // The fixtures alone, so that what a test lists does not depend on the built-in assets.
    engine::AssetFiles::ResetToDefault();
    for (const auto& source : engine::AssetFiles::Sources())
        engine::AssetFiles::Unmount(*source);
    // The path is relative, so the tests depend on the working folder they are started from.
    engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>("tests/fixtures"));
    // Without this, an asset cached by an earlier test could be returned in place of the
    // fixture's.
    engine::AssetStore::Clear();
    Probe::Events().clear();
}

FixtureAssets::~FixtureAssets()
{
    // Puts back the default sources and an empty store for the next test.
    engine::AssetStore::Clear();
    engine::AssetFiles::ResetToDefault();
}
