/*
 * Ties UI component types to the strings they are created by and hooks the sprite loader into
 * Resources. It has to run before a layout that names one of these types is loaded.
 */
#include "engine/ui/UIComponents.h"

#include <typeindex>

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void RegisterUIComponents() {
    // The strings are what layouts refer to, so renaming a class must leave its string alone. A
    // new component type needs its own line here as well as its include.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    // The loader is tied to both the Sprite type and the extension. std::type_index wraps the
    // type_info in a copyable, comparable value that can serve as a container key.
    Resources::RegisterLoader(std::type_index(typeid(Sprite)), {".png"}, &Sprite::LoadFile);
}

}  // namespace engine
