/*
 * Copies a fixed set of GL state out of the current context when constructed and writes the same
 * set back in Restore. The two functions mirror each other: a piece of state added to one has to
 * be added to the other. Restore changes nothing in the object, so one snapshot can be written
 * back more than once.
 */
#include "engine/render/gl/GlStateSnapshot.h"

#include "engine/render/gl/Gl.h"

namespace engine::gl {

namespace {

void SetCapability(GLenum cap, bool on) {
    if (on) {
        glEnable(cap);
    } else {
        glDisable(cap);
    }
}

}  // namespace

GlStateSnapshot::GlStateSnapshot() {
    // Each query overwrites its field, so the defaults in the class are not what Restore writes.
    // The queries stall on some drivers, which makes a snapshot something to take around a block
    // of work, not around each draw.
    depthTest_ = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    cullFace_ = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    blend_ = glIsEnabled(GL_BLEND) == GL_TRUE;
    scissor_ = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    polygonOffsetFill_ = glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE;
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    depthMask_ = mask == GL_TRUE;
    GLboolean colors[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, colors);
    for (int i = 0; i < 4; ++i) colorMask_[i] = colors[i] == GL_TRUE;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc_);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFaceMode_);
    glGetIntegerv(GL_FRONT_FACE, &frontFace_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb_);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox_);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &polygonOffsetFactor_);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &polygonOffsetUnits_);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    // Draw and read framebuffers are kept apart because they can differ, for instance in the
    // middle of a blit; binding GL_FRAMEBUFFER would set both to the same one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    // GL_TEXTURE_BINDING_2D answers for the active unit only, so each unit is made active in turn.
    // The unit that was active on entry has been read just above and is selected again afterwards,
    // so taking a snapshot changes nothing.
    for (int unit = 0; unit < 2; ++unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures_[unit]);
    }
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment_);
}

// Objects that were bound when the snapshot was taken must still exist here, since their names are
// bound again without a check.
void GlStateSnapshot::Restore() const {
    SetCapability(GL_DEPTH_TEST, depthTest_);
    SetCapability(GL_CULL_FACE, cullFace_);
    SetCapability(GL_BLEND, blend_);
    SetCapability(GL_SCISSOR_TEST, scissor_);
    SetCapability(GL_POLYGON_OFFSET_FILL, polygonOffsetFill_);
    glDepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    glDepthFunc(static_cast<GLenum>(depthFunc_));
    glCullFace(static_cast<GLenum>(cullFaceMode_));
    glFrontFace(static_cast<GLenum>(frontFace_));
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb_), static_cast<GLenum>(blendDstRgb_),
                        static_cast<GLenum>(blendSrcAlpha_), static_cast<GLenum>(blendDstAlpha_));
    glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb_), static_cast<GLenum>(blendEqAlpha_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
    glPolygonOffset(polygonOffsetFactor_, polygonOffsetUnits_);
    glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    glUseProgram(static_cast<GLuint>(program_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
    for (int unit = 0; unit < 2; ++unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures_[unit]));
    }
    // Has to follow the loop, which leaves unit 1 active.
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment_);
}

}  // namespace engine::gl
