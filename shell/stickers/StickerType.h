/*
 * Gives each sticker one number and one text name, and StickerTypeName turns the first into the
 * second. The enumeration and the name table are separate lists that must be kept in step. Besides
 * being stored, the numbers set the order in which StickerPack reveals new stickers.
 */
#pragma once

#include "engine/object/TypeFwd.h"

#include <cstdint>
#include <string>

// The stickers the child can earn. The numbers are what the sticker file stores: never renumber.
enum class StickerType : std::int32_t
{
    // The default in StickerData and StickerCheckerBehaviour, so a type that nobody set reads as
    // NONE.
    NONE = 0,
    DRUMS = 1,
    GRAPES = 2,
    APPLE = 3,
    PIANO = 4,
    TOILET = 5,
    UKULELE = 6,
    SUIKA = 7,
    BIKE = 8,
    TIGER = 9,
    JAPANESE = 10,
    ENGLISH = 11,
    CHINESE = 12,
    CHANGEMODE_CHANGE = 13,
    CHANGEMODE_RESET = 14,
    CHANGEMODE_NONE = 15,
    ANIM_EP1 = 16,
    ANIM_EP2 = 17,
    ANIM_EP3 = 18,
    ANIM_EP4 = 19,
    ANIM_HITOUCH = 20,
    HYPER_TOILET = 21,
    HYPER_PUZZLE = 22,
    HYPER_SHINKANSEN = 23,
    HYPER_SHEEP = 24,
    HYPER_OEKAKI = 25,
    HYPER_ONARA = 26,
    HYPER_SUPERBALL = 27,
    // The highest number in use; a further sticker would take 29 and needs its own entry in the
    // name table below.
    HYPER_WHACK = 28
};
// StickerTypeName depends on this list: for a value left out it finds no entry and returns the
// digits, so without its pair PIANO would read as "4".
ENGINE_ENUM_NAMES(StickerType, {StickerType::NONE, "NONE"}, {StickerType::DRUMS, "DRUMS"},
                  {StickerType::GRAPES, "GRAPES"}, {StickerType::APPLE, "APPLE"}, {StickerType::PIANO, "PIANO"},
                  {StickerType::TOILET, "TOILET"}, {StickerType::UKULELE, "UKULELE"}, {StickerType::SUIKA, "SUIKA"},
                  {StickerType::BIKE, "BIKE"}, {StickerType::TIGER, "TIGER"}, {StickerType::JAPANESE, "JAPANESE"},
                  {StickerType::ENGLISH, "ENGLISH"}, {StickerType::CHINESE, "CHINESE"},
                  {StickerType::CHANGEMODE_CHANGE, "CHANGEMODE_CHANGE"},
                  {StickerType::CHANGEMODE_RESET, "CHANGEMODE_RESET"},
                  {StickerType::CHANGEMODE_NONE, "CHANGEMODE_NONE"}, {StickerType::ANIM_EP1, "ANIM_EP1"},
                  {StickerType::ANIM_EP2, "ANIM_EP2"}, {StickerType::ANIM_EP3, "ANIM_EP3"},
                  {StickerType::ANIM_EP4, "ANIM_EP4"}, {StickerType::ANIM_HITOUCH, "ANIM_HITOUCH"},
                  {StickerType::HYPER_TOILET, "HYPER_TOILET"}, {StickerType::HYPER_PUZZLE, "HYPER_PUZZLE"},
                  {StickerType::HYPER_SHINKANSEN, "HYPER_SHINKANSEN"}, {StickerType::HYPER_SHEEP, "HYPER_SHEEP"},
                  {StickerType::HYPER_OEKAKI, "HYPER_OEKAKI"}, {StickerType::HYPER_ONARA, "HYPER_ONARA"},
                  {StickerType::HYPER_SUPERBALL, "HYPER_SUPERBALL"}, {StickerType::HYPER_WHACK, "HYPER_WHACK"})

// "PIANO"; a number the enumeration lacks (a newer build's sticker) as its digits.
std::string StickerTypeName(StickerType type);
