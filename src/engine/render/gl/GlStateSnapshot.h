#pragma once

namespace engine::gl {

// The GL state the renderer's passes change, read from the context and written back: work done
// between frames (building programs, warming the driver) leaves the context as it found it.
// Needs a current context.
class GlStateSnapshot {
public:
    // Reads the state now.
    GlStateSnapshot();
    // Writes it back.
    void Restore() const;

private:
    bool depthTest_ = false, cullFace_ = false, blend_ = false, scissor_ = false, polygonOffsetFill_ = false;
    bool depthMask_ = true;
    bool colorMask_[4] = {true, true, true, true};
    int depthFunc_ = 0, cullFaceMode_ = 0, frontFace_ = 0;
    int blendSrcRgb_ = 0, blendDstRgb_ = 0, blendSrcAlpha_ = 0, blendDstAlpha_ = 0;
    int blendEqRgb_ = 0, blendEqAlpha_ = 0;
    int viewport_[4] = {0, 0, 0, 0};
    int scissorBox_[4] = {0, 0, 0, 0};
    float polygonOffsetFactor_ = 0.0f, polygonOffsetUnits_ = 0.0f;
    float clearColor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0;
    int drawFramebuffer_ = 0, readFramebuffer_ = 0;
    int activeTexture_ = 0;
    int textures_[2] = {0, 0};  // TEXTURE_2D on units 0 and 1
    int unpackAlignment_ = 4;
};

}  // namespace engine::gl
