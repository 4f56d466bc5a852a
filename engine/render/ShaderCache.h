#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ShaderProgram;

// The standard programs by name, and the list of every live program so that all of them can be
// compiled again when the graphics context is lost and created anew.
//
// Programs draw vertices in world points: the renderer sets the mat4 uniform "u_mvpMatrix"
// (points to clip space) and the sampler "u_texture" (unit 0) of every program that declares
// them, and binds "a_position" (0), "a_color" (1) and "a_texCoord" (2). The standard vertex
// shader passes the colour on as "v_color" and the texture coordinate as "v_texCoord".
class ShaderCache {
public:
    static ShaderCache* getInstance();

    static constexpr const char* kPositionTextureColor = "position_texture_color";
    static constexpr const char* kPositionColor = "position_color";

    static const char* positionTextureColorVertexSource();
    static const char* positionTextureColorFragmentSource();
    // For the standard vertex shader: the texture in grey, (r + g + b) / 3, alpha kept, the
    // vertex colour not applied.
    static const char* positionTextureGreyFragmentSource();
    static const char* positionColorVertexSource();
    static const char* positionColorFragmentSource();

    // A cached program (the standard ones are built on first request); null when unknown.
    ShaderProgram* getProgram(const std::string& key);
    // Keeps a program under a name (retained); replaces an earlier one of that name.
    void addProgram(ShaderProgram* program, const std::string& key);
    // Releases every cached program (the live ones held elsewhere stay live).
    void purge();

    // After a lost context: every live program forgets its old GPU object and compiles again.
    // Returns how many failed.
    int reloadAllPrograms();

    // Called by ShaderProgram's constructor and destructor.
    void programCreated(ShaderProgram* program);
    void programDestroyed(ShaderProgram* program);
    std::size_t liveProgramCount() const { return mLive.size(); }

private:
    ShaderCache() = default;

    std::unordered_map<std::string, ShaderProgram*> mPrograms;
    std::vector<ShaderProgram*> mLive;
};

} // namespace engine
