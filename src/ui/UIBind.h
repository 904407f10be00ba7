#pragma once

// Installs the page manager's synchronous view loader (the engine's template load by path) once.
class UIBind {
  public:
    static inline bool isBind = false;
    static void Bind();
};
