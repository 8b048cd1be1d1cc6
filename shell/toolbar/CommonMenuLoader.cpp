#include "shell/toolbar/CommonMenuLoader.h"

#include "engine/assets/AssetStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"

ENGINE_DEFINE_TYPE(CommonMenuLoader)

void CommonMenuLoader::Describe(engine::TypeBuilder<CommonMenuLoader>& type)
{
    type.Field("buttonOnly", &CommonMenuLoader::buttonOnly);
}

void CommonMenuLoader::Awake()
{
    // Card scenes name the title and silhouette components that follow this tool bar only by text: every program
    // that loads the bar keeps them.
    for (const engine::TypeInfo* type : {&VyxContentTitleSprite::StaticType(), &VyxColorBegin::StaticType()})
        (void)type;
    const char* path = buttonOnly ? BUTTON_ONLY_TEMPLATE_PATH : TEMPLATE_PATH;
    std::string error;
    const auto prefab = engine::AssetStore::Load<engine::GameObject>(path, error);
    if (!prefab)
    {
        engine::Log::RuntimeError(std::string("CommonMenuLoader: cannot load ") + path + ": " + error);
        return;
    }
    engine::Instantiate(*prefab, &GetTransform(), true);
}
