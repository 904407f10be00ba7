#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Keys the game and its tools read. Escape is also the phone's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count  // not a key
};

// The enumerator's name ("Escape", "Alpha1", "A").
std::string_view KeyCodeName(KeyCode key);
// A key by its name, ignoring case (for input scripts); nullopt for an unknown name.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace engine
