/*
 * Binds the names of the UI components to their C++ types and registers the sprite loader for PNG
 * files. It runs once per engine setup from RegisterBuiltinSystems, after the other components and
 * before the input and event systems are installed.
 */
#include "engine/UIComponents.h"

#include <typeindex>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/ComponentRegistry.h"
#include "engine/EventSystem.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RawImage.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"

namespace engine {

// Each string is the key by which a component type is looked up, so it has to match the name used
// in the data exactly. A new UI component needs its own line here to be found by name.
void RegisterUIComponents() {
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
    // Sprites are loaded by Resources according to the requested type and file extension, not
    // created by component name.
    Resources::RegisterLoader(std::type_index(typeid(Sprite)), {".png"}, &Sprite::LoadFile);
}

}  // namespace engine
