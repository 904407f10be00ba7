#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

// A picture the UI draws, addressed by resource path. A sprite may come from a ".png" file (its
// size read from the file's header) or be a bare name with no file: such a sprite has no pixels and
// no size, and the renderer draws its image as a flat colour.
class Sprite : public Object {
  public:
    Sprite(std::string name, std::string file, int width, int height, float pixelsPerUnit = 100.0f);

    // The picture's file; empty for a sprite without one.
    const std::string& file() const { return file_; }
    bool hasFile() const { return !file_.empty(); }
    // The area of the picture in pixels (0 × 0 without a file or when its header could not be read).
    Rect rect() const { return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return {0.5f, 0.5f}; }
    // The resource path a sprite without a file was asked for by (its picture's key, see
    // SpritePicture.h); empty for sprites from files.
    const std::string& path() const { return path_; }

    // The sprite at a resource path: loaded from its file when there is one, otherwise a sprite of
    // that name without a file (the same one every time). Null for an empty path.
    static Sprite* Named(const std::string& path);

    // Resources loader for ".png" files. A file whose header cannot be read still gives a sprite
    // (of size 0), so the renderer can have a go at it.
    static std::unique_ptr<Object> LoadFile(const std::string& file, const std::string& name);

  private:
    std::string file_;
    std::string path_;
    int width_;
    int height_;
    float pixelsPerUnit_;
};

}  // namespace engine
