/*
 * Tests uniform and vertex-attribute access on a program linked from the archive's uni shaders.
 * Each test's SetUp loads, links and uses that program, so the setters that take only a location
 * write into it. Values are read back straight from GL with the ARB getters, while lookups by name
 * go through the program's registry of uniform keys.
 */
#include <gtest/gtest.h>

#include "framework/shader.hpp"
#include "framework/uniform.hpp"
#include "texture_gl_fixture.hpp"
#include "util/errors.hpp"

namespace quill::fw {
namespace {

class UniformGL : public test::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    // Loading and linking happen in every test, after the base SetUp has made the context and
    // archive ready.
    loadShaders({"uni"}, {"uni"});
    linkShaderPrograms({{"uni", {{"uni"}, {"uni"}}}});
    // ASSERT here keeps the test body from running when linking fails.
    ASSERT_TRUE(programLinked("uni"));
    useProgramByName("uni");
  }

  std::vector<float> floats(const char* glName, int count) {
    // The buffer has room for 16 floats, enough for the largest uniform the getter could write;
    // only the first count values are kept.
    std::vector<float> v(16, -99.0f);
    ext::glGetUniformfvARB(programObject("uni"), ext::glGetUniformLocationARB(programObject("uni"), glName), v.data());
    v.resize(static_cast<std::size_t>(count));
    return v;
  }

  GLint integer(const char* glName) {
    GLint v = 0;
    ext::glGetUniformivARB(programObject("uni"), ext::glGetUniformLocationARB(programObject("uni"), glName), &v);
    return v;
  }
};

TEST_F(UniformGL, EveryUniformIsRegisteredUnderItsKey) {
  // Keys come out sorted. The four-element array is keyed arr[], while the one-element array keeps
  // the name one[0].
  const VariableMap uniforms = shaderProgramRegistry().read().at("uni").lp_uniforms;
  std::vector<std::string> keys;
  for (const auto& [key, v] : uniforms) keys.push_back(key);
  // ftransform() makes the driver report a built-in matrix as well.
  EXPECT_EQ(keys, (std::vector<std::string>{"arr[]", "f", "g", "gl_ModelViewProjectionMatrix", "i", "one[0]", "u",
                                            "v2", "v3", "v4"}));
  EXPECT_EQ(uniforms.at("gl_ModelViewProjectionMatrix").av_location,
            ext::glGetUniformLocationARB(programObject("uni"), "gl_ModelViewProjectionMatrix"));
  EXPECT_EQ(uniforms.at("arr[]").av_size, 4);
  EXPECT_EQ(uniforms.at("arr[]").av_type, static_cast<GLenum>(GL_FLOAT));
  EXPECT_EQ(uniforms.at("v3").av_type, static_cast<GLenum>(GL_FLOAT_VEC3));
  for (const auto& [key, v] : uniforms) EXPECT_EQ(uniformLocation("uni", key), v.av_location) << key;
  // The arr[] key resolves to the location of element 0.
  EXPECT_EQ(uniformLocation("uni", "arr[]"),
            ext::glGetUniformLocationARB(programObject("uni"), "arr[0]"));
  EXPECT_GE(attribLocation("uni", "weight"), 0);
}

TEST_F(UniformGL, SettersWriteWhatIsReadBack) {
  setFloatUniform(uniformLocation("uni", "f"), 0.5f);
  setUniform(uniformLocation("uni", "v2"), Vec2(1, 2));
  setUniform(uniformLocation("uni", "v3"), Vec3(1, 2, 3));
  setUniform(uniformLocation("uni", "v4"), Vec4(4, 5, 6, 7));
  setUniform(uniformLocation("uni", "i"), std::int32_t{-12});
  // 4294967295 has all 32 bits set, so the int getter reads it back as -1.
  setUniform(uniformLocation("uni", "u"), std::uint32_t{4294967295u});
  setUniform(uniformLocation("uni", "g"), Idx1<float>{2.5f});
  // Three values fill arr[0] to arr[2]; arr[3] keeps the zero it had after linking.
  setUniformList(uniformLocation("uni", "arr[]"), std::vector<float>{1.5f, 2.5f, 3.5f});
  setUniformByName("uni", "one[0]", 8.0f);

  EXPECT_EQ(floats("f", 1), (std::vector<float>{0.5f}));
  EXPECT_EQ(floats("v2", 2), (std::vector<float>{1, 2}));
  EXPECT_EQ(floats("v3", 3), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(floats("v4", 4), (std::vector<float>{4, 5, 6, 7}));
  EXPECT_EQ(integer("i"), -12);
  EXPECT_EQ(integer("u"), -1);
  EXPECT_EQ(floats("g", 1), (std::vector<float>{2.5f}));
  EXPECT_EQ(floats("arr[0]", 1), (std::vector<float>{1.5f}));
  EXPECT_EQ(floats("arr[2]", 1), (std::vector<float>{3.5f}));
  EXPECT_EQ(floats("arr[3]", 1), (std::vector<float>{0.0f}));
  EXPECT_EQ(floats("one[0]", 1), (std::vector<float>{8.0f}));

  // Four wrapped values overwrite the whole array.
  setUniformArrayByName("uni", "arr[]", std::vector<Idx1<float>>{{9}, {8}, {7}, {6}});
  EXPECT_EQ(floats("arr[3]", 1), (std::vector<float>{6.0f}));
  setUniformArray(uniformLocation("uni", "i"), 1, std::vector<Idx1<std::int32_t>>{{42}}.data());
  EXPECT_EQ(integer("i"), 42);
  // An empty list writes nothing, so arr[0] keeps 9.
  setUniformList(uniformLocation("uni", "arr[]"), std::vector<float>{});
  EXPECT_EQ(floats("arr[0]", 1), (std::vector<float>{9.0f}));
}

TEST_F(UniformGL, VectorListsArePackedComponentAfterComponent) {
  // v4 is no array, but a one-element list of it must land whole.
  setUniformList(uniformLocation("uni", "v4"), std::vector<Vec4>{{0.25f, 0.5f, 0.75f, 1.0f}});
  EXPECT_EQ(floats("v4", 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  setUniformList(uniformLocation("uni", "v2"), std::vector<Vec2>{{3, 4}});
  EXPECT_EQ(floats("v2", 2), (std::vector<float>{3, 4}));
  setUniformList(uniformLocation("uni", "v3"), std::vector<Vec3>{{5, 6, 7}});
  EXPECT_EQ(floats("v3", 3), (std::vector<float>{5, 6, 7}));
}

TEST_F(UniformGL, NamesTheProgramLacksRaiseTheirMessages) {
  struct Case {
    const char* name;
    const char* message;
  };
  // arr[0] and arr are not keys because the array is stored as arr[], and one[] is not because the
  // one-element array is stored as one[0].
  const Case uniforms[] = {{"missing", "uniform variable 'missing' in program 'uni' not found!"},
                           {"arr[0]", "uniform variable 'arr[0]' in program 'uni' not found!"},
                           {"arr", "uniform variable 'arr' in program 'uni' not found!"},
                           {"one[]", "uniform variable 'one[]' in program 'uni' not found!"}};
  for (const Case& c : uniforms) {
    try {
      uniformLocation("uni", c.name);
      ADD_FAILURE() << c.name;
    } catch (const MessageError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  try {
    attribLocation("uni", "nothing");
    ADD_FAILURE();
  } catch (const MessageError& e) {
    EXPECT_STREQ(e.what(), "vertex attribute 'nothing' in program 'uni' not found!");
  }
}

Vec4 currentAttrib(GLint location) {
  // Looked up once through GLUT and kept in a static for later calls.
  static const auto get = reinterpret_cast<PFNGLGETVERTEXATTRIBFVARBPROC>(glutGetProcAddress("glGetVertexAttribfvARB"));
  GLfloat v[4] = {};
  get(static_cast<GLuint>(location), GL_CURRENT_VERTEX_ATTRIB_ARB, v);
  return {v[0], v[1], v[2], v[3]};
}

TEST_F(UniformGL, VertexAttributeSettersWriteTheCurrentValue) {
  const GLint weight = attribLocation("uni", "weight");
  setVertexAttrib1("uni", "weight", 0.5f);
  // A float attribute set with one component reads back with the missing components filled as 0, 0
  // and 1.
  EXPECT_EQ(currentAttrib(weight), Vec4(0.5f, 0, 0, 1));
  setVertexAttrib3("uni", "weight", Vec3(1, 2, 3));
  EXPECT_EQ(currentAttrib(weight), Vec4(1, 2, 3, 1));
  setVertexAttrib4("uni", "weight", Vec4(1, 2, 3, 4));
  EXPECT_EQ(currentAttrib(weight), Vec4(1, 2, 3, 4));
  // The short components 5 and 6 read back as floats, with z at 0 and w at 1.
  setVertexAttribComponents2<GLshort>("uni", "weight", 5, 6);
  EXPECT_EQ(currentAttrib(weight), Vec4(5, 6, 0, 1));
  setVertexAttribComponents4<GLdouble>("uni", "weight", 1, 2, 3, 7);
  EXPECT_EQ(currentAttrib(weight), Vec4(1, 2, 3, 7));
  // An attribute the program lacks throws.
  EXPECT_THROW(setVertexAttrib2("uni", "nothing", Vec2(1, 2)), MessageError);
}

}  // namespace
}  // namespace quill::fw
