// Models: the glTF reader's axes and winding on a one-triangle file made here, the committed
// car model through the asset names, broken files as load errors naming the file, and the
// renderer's paint tint.

#include "engine/render/ModelFile.h"
#include "tests/engine/render/RenderFixture.h"

#include <cstring>

using namespace engine;

namespace {

// Writes small glTF binaries to a temporary folder, reads them back through ModelFile::Read, and
// compares names, vertices, indices and materials with values worked out by hand. Triangle builds
// the bytes, Write puts them on disk and returns the path, and InwardFaces then judges the winding
// of whatever mesh comes out. The later tests go through Assets::Find instead, so they depend on
// the committed models and on names of the form file/node/primitive or file/material. Measured
// sizes, tolerances and material values in those tests must change together with the model files.
class Models : public test::RenderTest {
protected:
    // Roughness and metalness are left out on purpose: the surface test expects this material to
    // come back as 1 and 0. Emission is blue where the base colour is red, so mixing up the two
    // fields would show.
    static constexpr const char* kRed = R"({"name":"Red","alphaMode":"BLEND","emissiveFactor":[0,0,0.214],
                          "pbrMetallicRoughness":{"baseColorFactor":[0.214,0,0,0.5]}})";
    /// A .glb of one node "Tri": a triangle (0,0,0) (1,0,0) (0,1,0) facing glTF's +z, with a
    /// blended material "Red" of linear red 0.214 (display 0.5) and any `more` materials (JSON
    /// objects, comma-separated). `last` is its third index.
    static std::vector<uint8_t> Triangle(uint16_t last = 2, const std::string& more = "") {
        std::vector<uint8_t> bin;
        auto put = [&](const void* p, size_t n) { bin.insert(bin.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n); };
        const float pos[] = {0, 0, 0, 1, 0, 0, 0, 1, 0}, nrm[] = {0, 0, 1, 0, 0, 1, 0, 0, 1}, uv[] = {0, 0, 1, 0, 0, 1};
        const uint16_t idx[] = {0, 1, last, 0};  // padded to 4 bytes
        // The order and sizes here are repeated by hand in the buffer views below: 36 bytes of
        // positions, 36 of normals, 24 of texture coordinates, so the indices start at 96. The
        // index view covers 6 bytes, but the buffer is 104 long because the fourth, unused index
        // is stored too.
        put(pos, sizeof pos), put(nrm, sizeof nrm), put(uv, sizeof uv), put(idx, sizeof idx);
        std::string json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
            "nodes":[{"name":"Tri","mesh":0}],
            "meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,"material":0}]}],
            "materials":[)" + std::string(kRed) + (more.empty() ? "" : "," + more) + R"(],
            "buffers":[{"byteLength":104}],
            "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},
                           {"buffer":0,"byteOffset":72,"byteLength":24},{"buffer":0,"byteOffset":96,"byteLength":6}],
            "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                         {"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"},
                         {"bufferView":2,"componentType":5126,"count":3,"type":"VEC2"},
                         {"bufferView":3,"componentType":5123,"count":3,"type":"SCALAR"}]})";
        while (json.size() % 4) json += ' ';
        std::vector<uint8_t> out;
        auto u32 = [&](uint32_t v) { put(&v, 4); };
        std::swap(out, bin);  // out holds the binary chunk; bin collects the file
        // `put` holds `bin` by reference, so after the swap it appends to the emptied vector. The
        // total length counts the 12 bytes of this header, 8 for each of the two chunk headers,
        // and both payloads. The JSON was padded with spaces to a multiple of 4 because chunks
        // must be aligned; the binary part already is.
        u32(0x46546C67), u32(2), u32(static_cast<uint32_t>(12 + 8 + json.size() + 8 + out.size()));
        u32(static_cast<uint32_t>(json.size())), u32(0x4E4F534A), put(json.data(), json.size());
        u32(static_cast<uint32_t>(out.size())), u32(0x004E4942), put(out.data(), out.size());
        return bin;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(TempDir());
        std::string file = (TempDir() / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a reader opens the returned path.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    /// Triangles wound against their normals, leaving out specks under a square centimetre
    /// (where bevels meet, the smoothed normals of a sliver say little).
    static int InwardFaces(const Mesh& m) {
        int inward = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
            Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
            // The cross product is twice as long as the triangle's area, hence the halving; 1e-4
            // square metres is one square centimetre. Only the sign of the dot product matters, so
            // the three corner normals are summed without normalizing. For the mirrored test
            // triangle, face is (0,0,1) and the normals sum to (0,0,3), giving 3: outward.
            if (face.Magnitude() / 2 > 1e-4f && Vector3::Dot(face, a.normal + b.normal + c.normal) < 0.0f) ++inward;
        }
        return inward;
    }
};

TEST_F(Models, MirrorXAndKeepFacesCounterClockwiseFromOutside) {
    ModelFile model;
    std::string error;
    ASSERT_TRUE(ModelFile::Read("T.glb", Write("T.glb", Triangle()), model, &error)) << error;
    ASSERT_EQ(model.meshes.size(), 1u);
    const Mesh& m = *model.meshes[0];
    // The name is built from the asset name given to Read, the node's name and the index of the
    // primitive within its mesh, not from the path on disk.
    EXPECT_EQ(m.name(), "T.glb/Tri/0");
    ASSERT_EQ(m.vertices.size(), 3u);
    EXPECT_EQ(m.vertices[1].position, Vector3(-1, 0, 0));  // glTF's +x is the model's left
    EXPECT_EQ(m.vertices[2].position, Vector3(0, 1, 0));
    EXPECT_EQ(m.vertices[0].normal, Vector3(0, 0, 1));
    EXPECT_EQ(m.vertices[1].uv, Vector2(1, 1));             // v runs up in the game
    // Negating x alone turns a triangle inside out, so the reader must also swap two indices. Left
    // as 0, 1, 2, the mirrored corners would give a face of (0,0,-1) against normals of (0,0,1).
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_EQ(InwardFaces(m), 0);
    EXPECT_EQ(m.boundsExtents(), Vector3(0.5f, 0.5f, 0));
    ASSERT_EQ(model.materials.size(), 1u);
    const Material& red = *model.materials[0];
    EXPECT_EQ(red.name(), "T.glb/Red");
    // Colour channels are converted from linear to display values, 0.214 becoming about 0.5, while
    // alpha is passed through unchanged and so gets the tighter tolerance.
    EXPECT_NEAR(red.color.r, 0.5f, 0.01f);
    EXPECT_NEAR(red.color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(red.emission.b, 0.5f, 0.01f);
    EXPECT_EQ(red.blend, BlendMode::Transparent);
}

// Covers each combination of given and missing factors. Satin omits the metalness and must get 0,
// while Steel states 1 and must keep it, so the reader has to tell a missing value from a written
// one even though both look like 1 after parsing. Over shows out-of-range factors being clamped,
// -0.5 to 0 and 3 to 1.
TEST_F(Models, SurfaceFactorsAreReadAndLeftOutOnesStayMatteDielectric) {
    // glTF's reader fills metalness 1 where a file leaves it out: the engine keeps 0 there.
    const std::string more = R"({"name":"Paint","pbrMetallicRoughness":{"roughnessFactor":0.35,"metallicFactor":0}},
        {"name":"Chrome","pbrMetallicRoughness":{"roughnessFactor":0.25,"metallicFactor":0.9}},
        {"name":"Satin","pbrMetallicRoughness":{"roughnessFactor":0.5}},
        {"name":"Steel","pbrMetallicRoughness":{"metallicFactor":1}},
        {"name":"Bare"},
        {"name":"Over","pbrMetallicRoughness":{"roughnessFactor":-0.5,"metallicFactor":3}})";
    ModelFile model;
    std::string error;
    ASSERT_TRUE(ModelFile::Read("S.glb", Write("S.glb", Triangle(2, more)), model, &error)) << error;
    struct Case {
        const char* name;
        float roughness, metalness;
    } cases[] = {{"S.glb/Red", 1, 0},  {"S.glb/Paint", 0.35f, 0}, {"S.glb/Chrome", 0.25f, 0.9f}, {"S.glb/Satin", 0.5f, 0},
                 {"S.glb/Steel", 1, 1}, {"S.glb/Bare", 1, 0},      {"S.glb/Over", 0, 1}};
    // Materials that no mesh uses are kept too, in file order; the triangle refers only to the
    // first. A wrong count has to stop the test here, as the loop indexes both lists together.
    ASSERT_EQ(model.materials.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Material& m = *model.materials[i];
        EXPECT_EQ(m.name(), cases[i].name);
        EXPECT_NEAR(m.roughness, cases[i].roughness, 1e-6f);
        EXPECT_NEAR(m.metalness, cases[i].metalness, 1e-6f);
    }
}

TEST_F(Models, BrokenFilesAreErrorsNamingTheFile) {
    // Cutting this at 60 bytes leaves the two headers (12 + 8) and 40 bytes of JSON, while the
    // stated lengths still describe the whole file. The index case is well formed apart from index
    // 7 in a mesh of three vertices, so it gets past parsing and must fail on the range check.
    std::vector<uint8_t> whole = Triangle();
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"Truncated.glb", std::vector<uint8_t>(whole.begin(), whole.begin() + 60), "not a readable glTF binary"},
        {"Text.glb", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}, "not a readable glTF binary"},
        {"Index.glb", Triangle(7), "indices point past its vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ModelFile model;
        std::string error;
        std::string path = Write(c.file, c.bytes);
        EXPECT_FALSE(ModelFile::Read(c.file, path, model, &error));
        // The message must hold the full path, not just the asset name, so that the file can be
        // found on disk.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    ModelFile model;
    std::string error;
    EXPECT_FALSE(ModelFile::Read("Gone.glb", (TempDir() / "Gone.glb").string(), model, &error));
    EXPECT_NE(error.find("Gone.glb: cannot read the file"), std::string::npos) << error;
    EXPECT_EQ(Assets::Find<Mesh>("Models/Gone.glb/Body/0"), nullptr);
}

TEST_F(Models, TheHatchbackAndTheRotorBlurLoadByAssetName) {
    Mesh* body = Assets::Find<Mesh>("Models/Hatch.glb/Body/0");
    ASSERT_NE(body, nullptr);
    // The body (paint) is the car's length and width, centred between the axles.
    EXPECT_NEAR(body->boundsCenter().x, 0.0f, 1e-3f);
    // Extents are half sizes, so a length of 3.9 is expected as 1.95, and the half width has to
    // fall between 0.86 and 0.96.
    EXPECT_NEAR(body->boundsExtents().z, 3.9f / 2, 0.05f);
    EXPECT_GT(body->boundsExtents().x, 1.72f / 2);  // and the mirrors stand out a little
    EXPECT_LT(body->boundsExtents().x, 1.72f / 2 + 0.1f);
    Material* paint = Assets::Find<Material>("Models/Hatch.glb/Paint");
    ASSERT_NE(paint, nullptr);
    // White paint matters because a renderer's tint is multiplied into it: any other base colour
    // would shift the tinted result.
    EXPECT_EQ(paint->color, Color::White());
    EXPECT_NEAR(paint->roughness, 0.35f, 1e-6f);
    EXPECT_EQ(paint->metalness, 0.0f);
    Material* chrome = Assets::Find<Material>("Models/Hatch.glb/Chrome");
    ASSERT_NE(chrome, nullptr);
    EXPECT_NEAR(chrome->roughness, 0.25f, 1e-6f);
    EXPECT_NEAR(chrome->metalness, 0.9f, 1e-6f);
    Material* blur = Assets::Find<Material>("Models/Heli.glb/RotorBlur");
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->blend, BlendMode::Transparent);
    ASSERT_NE(blur->texture.Get(), nullptr);
    EXPECT_EQ(blur->texture->width(), 64);
    // An embedded texture is found under the name of its material, and the look-up returns the
    // same object the material points to rather than a second copy.
    EXPECT_EQ(Assets::Find<Texture>("Models/Heli.glb/RotorBlur"), blur->texture.Get());
    EXPECT_GT(Assets::Find<Material>("Models/Hatch.glb/HeadLight")->emission.r, 0.3f);
    for (const char* name : {"Models/Hatch.glb/Body/0", "Models/Hatch.glb/Body/1", "Models/Hatch.glb/Body/2",
                             "Models/Hatch.glb/Wheel.FR/0", "Models/Hatch.glb/Wheel.FR/1", "Models/Hatch.glb/TailLight.L/0"}) {
        SCOPED_TRACE(name);
        Mesh* m = Assets::Find<Mesh>(name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(InwardFaces(*m), 0);
    }
    // Nodes drawing one mesh share its data: the wheels are one wheel.
    EXPECT_EQ(Assets::Find<Mesh>("Models/Hatch.glb/Wheel.FL/0")->vertices.size(), Assets::Find<Mesh>("Models/Hatch.glb/Wheel.FR/0")->vertices.size());
    EXPECT_EQ(Assets::Find<Mesh>("Models/Hatch.glb/Body/9"), nullptr);
    EXPECT_EQ(Assets::Find<Material>("Models/Hatch.glb/Velvet"), nullptr);
    EXPECT_EQ(Assets::Find<Mesh>("Models/Hatch.glb/Body/0"), body);  // a failed look-up keeps what was loaded
}

// Primitive 0 of the node Body is taken to be the painted shell in each of these files, so a new
// model has to keep that node name and order to be checked here.
TEST_F(Models, EveryCarsPaintedShellFacesOut) {
    for (const char* model : {"Hatch", "Saloon", "Coupe", "SUV", "Police", "Pickup", "Muscle", "Rally", "Supercar", "Van", "Heli"}) {
        SCOPED_TRACE(model);
        Mesh* body = Assets::Find<Mesh>(std::string("Models/") + model + ".glb/Body/0");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(InwardFaces(*body), 0);
    }
}

TEST_F(Models, TintMultipliesTheSharedPaint) {
    MeshRenderer* a = MakeBox({0, 0, 0}, "A");
    MeshRenderer* b = MakeBox({3, 0, 0}, "B");
    a->material = Assets::Find<Material>("Models/Hatch.glb/Paint");
    b->material = a->material;
    // The tint belongs to the renderer, while the material is one object shared by both. Box B
    // therefore stays white; changing the material's colour instead would recolour both.
    a->tint = Color(1, 0.5f, 0, 1);
    EXPECT_EQ(a->EffectiveColor(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(b->EffectiveColor(), Color::White());
    // Without a material the renderer's own colour takes its place and the tint still applies,
    // channel by channel: 0.5 * 0 = 0 for red, 0.5 * 1 = 0.5 for green and blue.
    b->material = nullptr;
    b->color = Color(0.5f, 0.5f, 0.5f, 1);
    b->tint = Color(0, 1, 1, 1);
    EXPECT_EQ(b->EffectiveColor(), Color(0, 0.5f, 0.5f, 1));
}

}  // namespace
