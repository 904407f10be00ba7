#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/Text.h"

// Types the text of the text widget on its object out, one character at a time. Despite its name,
// `charsPerSeconds` is the time per character in hundredths of a second; at most one character is
// added per frame.
class TyperTest : public engine::ScriptBehaviour {
  public:
    static constexpr float kMinCharTime = 0.2f;

    TyperTest() = default;
    TyperTest(const TyperTest& other);

    float charsPerSeconds = kMinCharTime;
    // The whole text being typed.
    std::string content;
    engine::Ref<engine::Text> textTest;
    float timer = 0.0f;
    // Characters shown.
    int currentPos = 0;
    // Typing.
    bool isActive = false;

    void Start() override;
    void Update() override;

    // Starts typing the widget's current text from its first character.
    void TyperEffect();
    // Stops typing and shows the whole text.
    void OnFinish();

    // Field from content: charsPerSeconds.
    void LoadFields(const nlohmann::json& fields) override;

    // Characters (not bytes) of a UTF-8 text.
    static int CharCount(const std::string& utf8);
    // The first `count` characters of a UTF-8 text.
    static std::string FirstChars(const std::string& utf8, int count);
};
