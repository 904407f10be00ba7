/*
 * Types a text widget's content out by showing an ever longer prefix of it. TyperEffect takes the
 * text, empties the widget and sets the typing going; Update then adds characters until OnFinish
 * restores the whole text. Counting and cutting go by UTF-8 characters, so no prefix ends inside
 * one.
 */
#include "ui/TyperTest.h"

#include <algorithm>

#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace {

bool IsContinuation(char c) {
    // UTF-8 bytes of the form 10xxxxxx carry on a character; any other byte starts one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// Only the speed is copied; the widget reference and the typing progress start fresh.
TyperTest::TyperTest(const TyperTest& other)
    : engine::ScriptBehaviour(other), charsPerSeconds(other.charsPerSeconds) {}

void TyperTest::Start() {
    if (!textTest) textTest = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    charsPerSeconds = std::max(charsPerSeconds, kMinCharTime);
    // The page may have started typing before this first frame; that typing goes on.
    if (isActive) return;
    content = textTest ? textTest->text() : std::string();
    currentPos = 0;
    timer = charsPerSeconds;
}

void TyperTest::TyperEffect() {
    if (!textTest) textTest = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (!textTest) return;
    content = textTest->text();
    textTest->set_text(std::string());
    currentPos = 0;
    isActive = true;
}

void TyperTest::Update() {
    if (!isActive) return;
    timer += engine::Time::deltaTime() * 100.0f;
    if (timer <= charsPerSeconds) return;
    // Subtracting instead of zeroing carries the surplus time over to the next character.
    timer -= charsPerSeconds;
    ++currentPos;
    if (textTest) textTest->set_text(FirstChars(content, currentPos));
    // An empty text finishes at the first step, since 1 is already past its count of 0.
    if (currentPos >= CharCount(content)) OnFinish();
}

void TyperTest::OnFinish() {
    isActive = false;
    timer = charsPerSeconds;
    currentPos = 0;
    if (textTest) textTest->set_text(content);
}

void TyperTest::LoadFields(const nlohmann::json& fields) {
    charsPerSeconds = engine::fields::Read<float>(fields, "charsPerSeconds", charsPerSeconds);
}

int TyperTest::CharCount(const std::string& utf8) {
    return static_cast<int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

std::string TyperTest::FirstChars(const std::string& utf8, int count) {
    size_t at = 0;
    for (int seen = 0; at < utf8.size(); ++at) {
        // Stops at the byte that starts the character after the last wanted one. For "éa" and a
        // count of 1 it passes both bytes of "é", stops at index 2 and returns "é"; a count beyond
        // the end returns the whole text.
        if (!IsContinuation(utf8[at]) && seen++ == count) break;
    }
    return utf8.substr(0, at);
}
