/*
 * Turns OBJ text into a MeshData in one pass. Parse reads line by line and collects positions,
 * normals and texture coordinates in their own lists; ReadFace then has ReadCorner combine entries
 * of these lists into mesh vertices. Indices are checked against what has been read so far, so
 * data must come before the faces that use it. Every parsing error goes through Fail, which throws
 * and abandons the partly built mesh.
 */
#include "engine/render/meshes/obj_loader.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/render/render_error.h"

namespace engine {
namespace {

// Good for one Parse call, since that moves the mesh out. The stream is held by reference and must
// outlive the parser.
class ObjParser {
public:
    ObjParser(std::istream& input, const std::string& file_name) : input_(input), file_(file_name) {}

    MeshData Parse() {
        std::string line;
        while (std::getline(input_, line)) {
            ++line_number_;
            // Cuts at the first '#', so comments after data on the same line are dropped too.
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string keyword;
            if (!(words >> keyword)) continue;
            if (keyword == "v") {
                const Vector3 p = ReadVector3(words, "position");
                positions_.emplace_back(-p.x, p.y, p.z);
            } else if (keyword == "vn") {
                const Vector3 n = ReadVector3(words, "normal");
                normals_.emplace_back(-n.x, n.y, n.z);
            } else if (keyword == "vt") {
                uvs_.push_back(ReadVector2(words));
            } else if (keyword == "f") {
                ReadFace(words);
            }
            // Groups, objects, smoothing and materials do not change the mesh.
        }
        if (mesh_.indices.empty()) Fail("no faces in the file", false);
        // ReadCorner stores a zero normal for corners without one, to keep the arrays equally
        // long. If no corner had a normal, these placeholders are removed; in a mixed file they
        // stay.
        if (!any_normals_) mesh_.normals.clear();
        return std::move(mesh_);
    }

private:
    [[noreturn]] void Fail(const std::string& what, bool with_line = true) const {
        throw RenderError(file_ + (with_line ? ":" + std::to_string(line_number_) : std::string()) + ": " + what);
    }

    float ReadFloat(std::istringstream& words, const char* what) {
        std::string word;
        if (!(words >> word)) Fail(std::string(what) + " needs more numbers");
        float value = 0.0f;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word has to be consumed, so '1.5x' is rejected instead of being read as 1.5.
        // Unlike stream input, from_chars does not depend on the locale's decimal sign.
        if (error != std::errc() || end != word.data() + word.size()) {
            Fail(std::string(what) + " has a bad number '" + word + "'");
        }
        return value;
    }

    Vector3 ReadVector3(std::istringstream& words, const char* what) {
        // Reading into x and y first fixes the order of the words. Further numbers on the line are
        // ignored.
        const float x = ReadFloat(words, what);
        const float y = ReadFloat(words, what);
        return {x, y, ReadFloat(words, what)};
    }

    Vector2 ReadVector2(std::istringstream& words) {
        const float u = ReadFloat(words, "texture coordinate");
        return {u, ReadFloat(words, "texture coordinate")};
    }

    // OBJ indices count from 1; negative ones count back from the latest entry.
    int ResolveIndex(const std::string& text, size_t count, const char* what) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) {
            Fail(std::string("bad ") + what + " index '" + text + "'");
        }
        // With 4 entries, 1 becomes 0 and 4 becomes 3, while -1 becomes 3 and -4 becomes 0. The
        // values 0, 5 and -5 are refused below.
        const long resolved = value < 0 ? static_cast<long>(count) + value : value - 1L;
        if (value == 0 || resolved < 0 || resolved >= static_cast<long>(count)) {
            Fail(std::string(what) + " index " + text + " is out of range (" + std::to_string(count) + " " + what +
                 (count == 1 ? ")" : "s)"));
        }
        return static_cast<int>(resolved);
    }

    std::uint32_t ReadCorner(const std::string& word) {
        // The parts are position, texture coordinate and normal: '7//3' splits into '7', an empty
        // part and '3'. A third slash fails before it could index past the array.
        std::string parts[3];
        int part = 0;
        for (char ch : word) {
            if (ch == '/') {
                if (++part > 2) Fail("bad face corner '" + word + "'");
            } else {
                parts[part] += ch;
            }
        }
        if (parts[0].empty()) Fail("face corner '" + word + "' has no position");
        const int p = ResolveIndex(parts[0], positions_.size(), "position");
        // -1 marks an absent part; it cannot clash with a resolved index, which is never negative.
        const int t = parts[1].empty() ? -1 : ResolveIndex(parts[1], uvs_.size(), "texture coordinate");
        const int n = parts[2].empty() ? -1 : ResolveIndex(parts[2], normals_.size(), "normal");
        const auto key = std::make_tuple(p, t, n);
        // Corners with the same three indices share one vertex. The same position with another
        // normal or texture coordinate gets a new one, because a mesh vertex has a single value of
        // each.
        if (const auto found = corners_.find(key); found != corners_.end()) return found->second;
        const auto index = static_cast<std::uint32_t>(mesh_.positions.size());
        mesh_.positions.push_back(positions_[p]);
        mesh_.uvs.push_back(t >= 0 ? uvs_[t] : Vector2(0.0f));
        mesh_.normals.push_back(n >= 0 ? normals_[n] : Vector3(0.0f));
        any_normals_ = any_normals_ || n >= 0;
        corners_.emplace(key, index);
        return index;
    }

    void ReadFace(std::istringstream& words) {
        std::vector<std::uint32_t> corners;
        std::string word;
        while (words >> word) corners.push_back(ReadCorner(word));
        if (corners.size() < 3) Fail("a face needs at least 3 corners, found " + std::to_string(corners.size()));
        // The mirrored X flips the winding, so each fan triangle is stored reversed.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            // A quad with corners 0, 1, 2, 3 is stored as 0 2 1 and 0 3 2.
            mesh_.indices.insert(mesh_.indices.end(), {corners[0], corners[i + 1], corners[i]});
        }
    }

    std::istream& input_;
    std::string file_;
    int line_number_ = 0;
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::map<std::tuple<int, int, int>, std::uint32_t> corners_;
    MeshData mesh_;
    bool any_normals_ = false;
};

}  // namespace

MeshData ParseObj(std::istream& input, const std::string& file_name) {
    return ObjParser(input, file_name).Parse();
}

// The path also serves as the name in error messages and as the second argument of the Mesh.
std::shared_ptr<Mesh> LoadObj(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw RenderError("Cannot open mesh file '" + path + "'");
    return std::make_shared<Mesh>(ParseObj(file, path), path);
}

}  // namespace engine
