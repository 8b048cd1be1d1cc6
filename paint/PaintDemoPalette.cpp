/*
 * Turns button presses into calls on the painter and shows the choice by scale. A pick first sets
 * the painter, then marks the chosen object and unmarks its rivals, then plays a sound. Colours
 * and tools are marked separately, so choosing one leaves the other's mark alone. A missing
 * painter, speaker or clip is skipped, except that PickStamp needs the painter.
 */
#include "paint/PaintDemoPalette.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "paint/SmudgelCustom.h"

#include <string>

ENGINE_DEFINE_TYPE(PaintDemoPalette)

void PaintDemoPalette::Describe(engine::TypeBuilder<PaintDemoPalette>& type)
{
    type.Field("painter", &PaintDemoPalette::painter)
        .Field("colors", &PaintDemoPalette::colors)
        .Field("swatches", &PaintDemoPalette::swatches)
        .Field("penTool", &PaintDemoPalette::penTool)
        .Field("stampTools", &PaintDemoPalette::stampTools)
        .Field("fillTool", &PaintDemoPalette::fillTool)
        .Field("pickedScale", &PaintDemoPalette::pickedScale)
        .Field("speaker", &PaintDemoPalette::speaker)
        .Field("pickClip", &PaintDemoPalette::pickClip)
        .Field("undoClip", &PaintDemoPalette::undoClip)
        .Operation("PickColor", &PaintDemoPalette::PickColor)
        .Operation("PickPen", &PaintDemoPalette::PickPen)
        .Operation("PickStamp", &PaintDemoPalette::PickStamp)
        .Operation("PickFill", &PaintDemoPalette::PickFill)
        .Operation("Undo", &PaintDemoPalette::Undo)
        .Operation("Clear", &PaintDemoPalette::Clear);
}

void PaintDemoPalette::Start()
{
    if (!colors.empty())
    {
        // Uses the same handlers as later picks, so the painter and the marks agree from the
        // start.
        PickColor(0);
        PickPen();
    }
}

void PaintDemoPalette::PickColor(int index)
{
    if (index < 0 || index >= static_cast<int>(colors.size()))
    {
        engine::Log::Warning(Name() + ": PaintDemoPalette has no colour " + std::to_string(index));
        return;
    }
    if (painter)
        painter->paintColor = Color32::FromColor(colors[static_cast<std::size_t>(index)]);
    // There may be fewer or more swatches than colours, as the loop runs over the swatches alone.
    for (std::size_t i = 0; i < swatches.size(); ++i)
        Mark(swatches[i], static_cast<int>(i) == index);
    Play(pickClip);
}

void PaintDemoPalette::PickPen()
{
    if (painter)
        painter->SetDrawModeBrush();
    MarkTool(penTool.Get());
    Play(pickClip);
}

void PaintDemoPalette::PickStamp(int brush)
{
    if (!painter || brush < 0 || brush >= static_cast<int>(painter->customBrushes.size()))
    {
        engine::Log::Warning(Name() + ": PaintDemoPalette has no stamp " + std::to_string(brush));
        return;
    }
    // selectedBrush comes first so that GetCurrentBrush runs with the new index already in place.
    painter->selectedBrush = brush;
    painter->GetCurrentBrush();
    painter->SetDrawModeMoflis();
    // A brush without a tool object passes null, which leaves every tool at normal size.
    MarkTool(brush < static_cast<int>(stampTools.size()) ? stampTools[static_cast<std::size_t>(brush)].Get() : nullptr);
    Play(pickClip);
}

void PaintDemoPalette::PickFill()
{
    if (painter)
        painter->SetDrawModeFill();
    MarkTool(fillTool.Get());
    Play(pickClip);
}

void PaintDemoPalette::Undo()
{
    if (painter)
        painter->DoUndo();
    Play(undoClip);
}

void PaintDemoPalette::Clear()
{
    if (painter)
        painter->ClearImage();
    Play(undoClip);
}

void PaintDemoPalette::MarkTool(const engine::GameObject* picked)
{
    // An empty reference equals a null pick, but Mark skips it, so no check is needed here.
    Mark(penTool, penTool.Get() == picked);
    Mark(fillTool, fillTool.Get() == picked);
    for (const auto& tool : stampTools)
        Mark(tool, tool.Get() == picked);
}

void PaintDemoPalette::Mark(const engine::Ref<engine::GameObject>& item, bool picked) const
{
    // Sets the scale outright instead of multiplying it, so repeated picks don't add up; an item's
    // own x and y scale is replaced by 1 or pickedScale.
    if (item)
        item->GetTransform().SetLocalScale(glm::vec3(picked ? pickedScale : 1.0f, picked ? pickedScale : 1.0f, 1.0f));
}

void PaintDemoPalette::Play(const std::shared_ptr<engine::AudioClip>& clip) const
{
    if (speaker && clip)
        speaker->PlayOneShot(clip);
}
