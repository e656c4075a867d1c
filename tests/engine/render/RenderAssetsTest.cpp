// Render assets: primitive meshes (sizes, outward winding, closed solids), textures and
// material files, and the matrix maths under the renderer.

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/ImageFiles.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Checks the building blocks the renderer relies on, without a window: built-in meshes and
// textures fetched by name, matrices compared with the transforms they stand for, and image and
// material files written to disk and loaded back. Geometry is tested by properties such as winding
// and bounds rather than by vertex lists, so a primitive may be tessellated differently and still
// pass. Loaders called directly report failure with a null result and an error string, whereas the
// rejected asset name is reported through the log.
class RenderAssets : public test::RenderTest {};

TEST_F(RenderAssets, PrimitivesHaveTheDocumentedSizesAndFaceOutwards) {
    struct Case {
        const char* name;
        // Extents are half sizes: the cylinder's 1.0 in y means it is 2 tall. The cone is the one
        // shape not centred on its origin; it runs from z = 0 to z = 1.
        Vector3 center, extents;
        bool closed;  // a solid: the area-weighted face normals cancel out
    } cases[] = {
        {"Box", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
        {"Sphere", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
        {"Cylinder", {0, 0, 0}, {0.5f, 1.0f, 0.5f}, true},
        {"Capsule", {0, 0, 0}, {0.5f, 1.0f, 0.5f}, true},
        {"Wheel", {0, 0, 0}, {0.2f, 0.5f, 0.5f}, true},
        {"Cone", {0, 0, 0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"Plane", {0, 0, 0}, {5.0f, 0.0f, 5.0f}, false},
        {"Quad", {0, 0, 0}, {0.5f, 0.5f, 0.0f}, false},
    };
    // Ties the table to the engine's list, so adding a primitive without a row here fails the
    // test.
    ASSERT_EQ(Mesh::PrimitiveNames().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh* m = Assets::Find<Mesh>(c.name);
        ASSERT_NE(m, nullptr);
        ASSERT_FALSE(m->indices.empty());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        EXPECT_NEAR(Vector3::Distance(m->boundsCenter(), c.center), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(m->boundsExtents(), c.extents), 0.0f, 1e-4f);
        Vector3 sum;
        int inward = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            const MeshVertex &a = m->vertices[m->indices[i]], &b = m->vertices[m->indices[i + 1]], &d = m->vertices[m->indices[i + 2]];
            Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            // Counts zero as inward too, so a degenerate triangle fails. This is stricter than the
            // check for model files, which skips tiny faces.
            if (Vector3::Dot(face, a.normal + b.normal + d.normal) <= 0.0f) ++inward;
            sum += face;
        }
        EXPECT_EQ(inward, 0);
        if (c.closed) {
            // Each cross product points along the face normal with twice the face's area as its
            // length, and over a closed, consistently wound surface these add up to zero. Opposite
            // sides of the unit box give +2 and -2; with one side missing, a length of 2 would
            // remain.
            EXPECT_LT(sum.Magnitude(), 1e-3f);
        }
    }
    EXPECT_EQ(Assets::Find<Mesh>("Teapot"), nullptr);
}

TEST_F(RenderAssets, MatricesAgreeWithTransforms) {
    SceneObject* o = t.world.CreateObject("Thing");
    o->transform().SetPosition({3, -2, 7});
    o->transform().SetEulerAngles({20, 75, -40});
    o->transform().SetLocalScale({2, 0.5f, 3});
    const Transform& tr = o->transform();
    // Mixing world position and rotation with the local scale is right only because this object
    // has no parent.
    Matrix4x4 m = Matrix4x4::TRS(tr.position(), tr.rotation(), tr.localScale());
    Matrix4x4 identity = m.Inverse() * m;
    for (Vector3 p : {Vector3{1, 2, 3}, Vector3{-4, 0.5f, 9}}) {
        EXPECT_NEAR(Vector3::Distance(m.MultiplyPoint3x4(p), tr.TransformPoint(p)), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(identity.MultiplyPoint(p), p), 0.0f, 1e-4f);
    }
    // The scale factors multiply to 2 * 0.5 * 3 = 3, and rotation leaves that unchanged, so the
    // sign is positive. The mirrored scale at the end of the test gives -1: the sign tells whether
    // a matrix turns triangles inside out.
    EXPECT_GT(m.Determinant3x3(), 0.0f);

    // A renderer's matrix places mesh vertices where its transform puts local points, under a
    // rotated and scaled parent too, and its bounding sphere holds every corner.
    SceneObject* child = t.world.CreateObject("Child", &o->transform());
    // A rotated child under a parent scaled unevenly is sheared, which one position, rotation and
    // scale cannot express. The renderer's matrix has to combine the whole parent chain to agree
    // with TransformPoint here.
    child->transform().SetLocalPosition({1, 0.5f, -2});
    child->transform().SetLocalEulerAngles({0, 30, 10});
    auto* r = child->AddComponent<MeshRenderer>();
    r->mesh = Assets::Find<Mesh>("Box");
    Matrix4x4 world = r->localToWorldMatrix();
    Vector3 center;
    float radius = 0.0f;
    // Fills center and radius, which the corner loop reads, so a failure must end the test.
    ASSERT_TRUE(r->WorldBoundingSphere(center, radius));
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                Vector3 corner = world.MultiplyPoint3x4({x, y, z});
                EXPECT_NEAR(Vector3::Distance(corner, child->transform().TransformPoint({x, y, z})), 0.0f, 1e-4f);
                EXPECT_LE(Vector3::Distance(corner, center), radius + 1e-4f);
            }
    EXPECT_LT(Matrix4x4::Scale({-1, 1, 1}).Determinant3x3(), 0.0f);
}

TEST_F(RenderAssets, TexturesReadPngFilesAndHaveNoGuiIdHeadless) {
    Texture* white = Assets::Find<Texture>("White");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width(), 1);
    EXPECT_EQ(white->GuiTextureId(), nullptr);  // no window, no GL texture

    // A 2 x 1 image written and read back: red then half-transparent blue, top row first.
    std::filesystem::create_directories(TempDir());
    std::string file = (TempDir() / "Swatch.png").string();
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_TRUE(WritePngRgba(file, 2, 1, rgba));
    std::string error;
    auto texture = Texture::LoadFile("Test/Swatch", file, &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    // An exact match shows that the loader keeps colour and alpha separate: multiplying blue by
    // its alpha would turn 255 into 128.
    EXPECT_EQ(texture->pixels(), rgba);
    EXPECT_EQ(Texture::LoadFile("Missing", file + ".nothing", &error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    // Has to exist before the look-up, since the message is logged during that call.
    LogCapture log;
    EXPECT_EQ(Assets::Find<Texture>("../outside"), nullptr);  // names stay inside the resource folder
    EXPECT_TRUE(log.Contains("not a path inside the resource folder"));
}

TEST_F(RenderAssets, MaterialFilesAreReadStrictly) {
    std::string good = WriteScene(R"({"color": [1, 0.5, 0], "emission": "#102030", "blend": "Additive"})", "Glow");
    std::string error;
    auto material = Material::LoadFile("Glow", good, &error);
    ASSERT_NE(material, nullptr) << error;
    // The file gives three components, and the missing alpha becomes 1.
    EXPECT_EQ(material->color, (Color{1, 0.5f, 0, 1}));
    // In the hex form the last pair is blue: 0x30 is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(material->emission.b, 0x30 / 255.0f, 1e-6f);
    EXPECT_EQ(material->blend, BlendMode::Additive);
    // Left out, the surface is matte and not metal: full shading adds no highlight, the look
    // of flat shading. Renderers without a material start the same.
    EXPECT_EQ(material->roughness, 1.0f);
    EXPECT_EQ(material->metalness, 0.0f);
    EXPECT_EQ(MeshRenderer().roughness, 1.0f);
    EXPECT_EQ(MeshRenderer().metalness, 0.0f);
    EXPECT_EQ(MeshRenderer().tint, Color::White());
    auto glossy = Material::LoadFile("Chrome", WriteScene(R"({"roughness": 0.25, "metalness": 1})", "Chrome"), &error);
    ASSERT_NE(glossy, nullptr) << error;
    EXPECT_EQ(glossy->roughness, 0.25f);
    EXPECT_EQ(glossy->metalness, 1.0f);
    // Each entry breaks one rule and names the text its error must contain. A misspelt field is
    // refused rather than ignored, and surface values outside [0, 1] are errors here, whereas the
    // glTF reader clamps them.
    struct Bad {
        const char* json;
        const char* expected;
    } bad[] = {
        {R"({"colour": [1, 1, 1]})", "unknown field colour"},
        {R"({"emission": "glow"})", "field emission: expected a colour"},
        {R"({"blend": "Mix"})", "field blend: unknown value \"Mix\""},
        {R"({"texture": "../x"})", "field texture: no texture asset named"},
        {R"({"roughness": 1.5})", "roughness: must be in [0, 1]"},
        {R"({"metalness": -0.1})", "metalness: must be in [0, 1]"},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(Material::LoadFile("Bad", WriteScene(b.json, "BadMaterial"), &error), nullptr) << b.json;
        // The message must name the file as well as the field, so that a bad value can be traced
        // to its source.
        EXPECT_NE(error.find("BadMaterial.json"), std::string::npos) << error;
        EXPECT_NE(error.find(b.expected), std::string::npos) << error;
    }
}

}  // namespace
