/*
 * Keeps at most one libzip archive open. Opening or creating first discards the one held, with its
 * unsaved changes; only Commit writes changes out.
 */
#include "ZipHandle.h"

namespace engine
{

namespace
{
std::string OpenError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string because zip_error_fini may free the text.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}
} // namespace

bool ZipHandle::OpenForReading(const std::string& path, std::string& error)
{
    Close();
    int code = 0;
    _zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!_zip)
        error = OpenError(code);
    return _zip != nullptr;
}

bool ZipHandle::Create(const std::string& path, std::string& error)
{
    Close();
    int code = 0;
    _zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!_zip)
        error = OpenError(code);
    return _zip != nullptr;
}

bool ZipHandle::Commit(std::string& error)
{
    if (!_zip)
        return false;
    const bool ok = zip_close(_zip) == 0;
    if (!ok)
    {
        // A failed zip_close leaves the archive open, so its message is read first and the archive
        // then discarded.
        error = zip_strerror(_zip);
        zip_discard(_zip);
    }
    _zip = nullptr;
    return ok;
}

void ZipHandle::Close()
{
    if (_zip)
        zip_discard(_zip);
    _zip = nullptr;
}

} // namespace engine
