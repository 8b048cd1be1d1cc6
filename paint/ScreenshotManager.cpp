/*
 * Saves PNG bytes that are already in memory to the device's photo gallery, in a routine that
 * waits for the frame's end before it hands them over.
 */
#include "paint/ScreenshotManager.h"

#include "engine/platform/DeviceServices.h"
#include "engine/runtime/Log.h"

#include <string_view>

engine::Routine ScreenshotManager::SaveExisting(std::vector<std::uint8_t> bytes, std::string fileName,
                                                std::function<void(const std::string&)> callback)
{
    // The caller's work of this frame (the picture it drew) is complete only after the frame's drawing.
    co_await engine::WaitEndOfFrame{};
    engine::Log::Info("Save existing file to gallery " + fileName);
    // The view copies nothing. It stays valid after the wait because bytes was taken by value and
    // so lives in the routine's own frame.
    const std::string_view png(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    engine::DeviceServices::Current().SaveToGallery(png, ALBUM, fileName + EXTENSION,
                                                    [callback = std::move(callback)](bool, const std::string& path)
                                                    {
                                                        // The default callback is an empty std::function,
                                                        // and calling one would throw. The success flag is
                                                        // dropped, so the path is all the receiver gets.
                                                        if (callback)
                                                            callback(path);
                                                    });
}
