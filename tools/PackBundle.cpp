// Packs one scene bundle from its definition: zimbrel_pack_bundle <definition.json> <assets folder> <output>.
#include "engine/platform/BundlePacker.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s <definition.json> <assets folder> <output>\n", argv[0]);
        return 2;
    }
    engine::BundleDefinition definition;
    std::string error;
    if (!engine::BundlePacker::ReadDefinition(argv[1], definition, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The file name is what the loaders look for, so it must be the bundle's own name.
    if (std::filesystem::path(argv[1]).stem() != definition.name)
    {
        std::fprintf(stderr, "%s: the bundle is named \"%s\"; the definition file must be named after it\n", argv[1],
                     definition.name.c_str());
        return 1;
    }
    if (!engine::BundlePacker::Pack(definition, argv[2], argv[3], error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
