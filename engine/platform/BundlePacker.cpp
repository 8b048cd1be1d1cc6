/*
 * Reads a JSON bundle definition and packs the files it names into a zip archive. ReadDefinition
 * fills a BundleDefinition; Pack expands it into a sorted set of paths, adds the manifest and then
 * the files to a temporary archive, and renames that over the output once it is complete. Failures
 * come back as false with a text in `error`, which must be empty when Pack is called because its
 * steps take existing text for a failure.
 */
#include "engine/platform/BundlePacker.h"

#include "ZipHandle.h"

#include "engine/assets/AssetFiles.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/SceneBundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace engine
{

namespace fs = std::filesystem;

namespace
{

constexpr zip_uint32_t REGULAR_FILE_0644 = 0100644; // a Unix mode, as zip archives keep it in the high half

// A missing member counts as an empty list, but a member of another type or a non-string item
// fails. Items are appended, and those before a bad item stay in `out`, so the caller clears it
// first and drops it on failure.
bool StringList(const nlohmann::json& json, const char* member, std::vector<std::string>& out)
{
    const auto it = json.find(member);
    if (it == json.end())
        return true;
    if (!it->is_array())
        return false;
    for (const auto& item : *it)
    {
        if (!item.is_string())
            return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

// The resource paths a definition names, folders expanded, sorted so that the archive does not depend on the
// order of the file system.
bool CollectFiles(const BundleDefinition& definition, const fs::path& root, std::set<std::string>& files,
                  std::string& error)
{
    std::vector<std::string> wanted = definition.scenes;
    wanted.insert(wanted.end(), definition.files.begin(), definition.files.end());
    for (const std::string& entry : wanted)
    {
        // "sprites/piano/" is checked and opened as "sprites/piano"; the slash in `entry` still
        // marks it as a folder below. A folder named without the slash ends in the "no file"
        // error.
        const std::string trimmed = !entry.empty() && entry.back() == '/' ? entry.substr(0, entry.size() - 1) : entry;
        std::error_code ec;
        if (!AssetFiles::IsSafePath(trimmed))
            error = "bundle " + definition.name + ": path '" + entry + "' leaves the assets folder";
        else if (entry.back() == '/' && fs::is_directory(root / trimmed, ec))
        {
            // Paths are stored relative to the root with forward slashes, the same form as single
            // entries. A file named both directly and through its folder therefore lands in the
            // set once.
            for (fs::recursive_directory_iterator it(root / trimmed, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec))
                    files.insert(fs::relative(it->path(), root, ec).generic_string());
        }
        else if (fs::is_regular_file(root / entry, ec))
            files.insert(entry);
        else
            error = "bundle " + definition.name + ": no file " + (root / entry).string();
        if (!error.empty())
            return false;
    }
    return true;
}

// Takes charge of `source` whatever the outcome: libzip owns it after a successful add, and a
// failed add leaves it to be freed here. A null source means that creating it failed, with the
// reason held in the archive.
bool AddEntry(zip_t* zip, const std::string& name, zip_source_t* source, std::string& error)
{
    if (!source)
    {
        error = "cannot read " + name + ": " + zip_strerror(zip);
        return false;
    }
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0)
    {
        zip_source_free(source);
        error = "cannot add " + name + ": " + zip_strerror(zip);
        return false;
    }
    // A fixed time stamp and file mode keep the archive the same from build to build and checkout to checkout,
    // so its digest can be written down ahead.
    zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), 315532800, 0);
    // The mode belongs in the upper 16 bits of the attributes: octal 0100644 is 0x81A4, which
    // becomes 0x81A40000.
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, REGULAR_FILE_0644 << 16);
    return true;
}

} // namespace

bool BundlePacker::ReadDefinition(const std::string& path, BundleDefinition& definition, std::string& error)
{
    std::string text;
    if (!DataFiles::ReadAll(path, text, error))
        return false;
    // With exceptions turned off, malformed JSON yields a discarded value. That is not an object,
    // so it fails the check below like any other wrong shape.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    // StringList appends, so entries from an earlier use must go first. After a failure the
    // definition may be partly filled.
    definition = {};
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !StringList(json, "scenes", definition.scenes) || !StringList(json, "files", definition.files))
    {
        error = path + ": a bundle definition needs a name and lists of scene and file paths";
        return false;
    }
    definition.name = json["name"].get<std::string>();
    return true;
}

bool BundlePacker::Pack(const BundleDefinition& definition, const std::string& assetsRoot, const std::string& output,
                        std::string& error)
{
    std::set<std::string> files;
    if (!CollectFiles(definition, assetsRoot, files, error))
        return false;
    // The zip source made from this string points at its bytes without copying them, and libzip
    // reads them when the archive is closed. The string must therefore outlive the Commit below.
    const std::string manifest =
        nlohmann::ordered_json{{"name", definition.name}, {"scenes", definition.scenes}}.dump();

    const fs::path target(output);
    if (target.has_parent_path() && !DataFiles::CreateFolder(target.parent_path().string(), error))
        return false;
    // The temporary file sits in the output's folder because a rename can't cross file systems.
    const std::string temporary = DataFiles::TemporaryPath(output);
    ZipHandle zip;
    if (!zip.Create(temporary, error))
    {
        error = "cannot create " + temporary + ": " + error;
        return false;
    }
    bool ok = AddEntry(zip.Get(), SceneBundle::MANIFEST,
                       zip_source_buffer(zip.Get(), manifest.data(), manifest.size(), 0), error);
    // Testing `ok` first stops at the first entry that fails, so its error text is not overwritten
    // by a later one.
    for (auto it = files.begin(); ok && it != files.end(); ++it)
        ok = AddEntry(zip.Get(), *it, zip_source_file(zip.Get(), (fs::path(assetsRoot) / *it).c_str(), 0, -1), error);
    if (!ok)
        return false; // the handle discards the unwritten archive
    // The rename runs only after a successful Commit, so an existing bundle stays in place until
    // its replacement is complete. A failed rename sets no text of its own, which is why an empty
    // `error` is filled in below.
    if (!zip.Commit(error) || std::rename(temporary.c_str(), output.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        if (error.empty())
            error = "cannot replace " + output;
        return false;
    }
    return true;
}

} // namespace engine
