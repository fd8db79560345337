/*
 * Registers the UI components under their authored names and ties each field name to a member or
 * to a getter and setter. Templated helpers add the fields that related components share, then
 * each component adds its own to the same builder. Fields with a setter go through it, so the
 * component can clamp or react; the rest are written directly. A limit such as AtLeast or Above
 * belongs to the Field just before it, so a new field must not be put between the two.
 */
#include "engine/ui/UiModule.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Padding is authored as [left, right, top, bottom], in canvas units.
template <>
struct FieldCodec<RectOffset> : detail::PlainCodec<RectOffset> {
    // Replaces only the parsing; the rest of the codec comes from PlainCodec. `out` is written
    // after all four items have parsed, so a failure leaves it as it was.
    static bool Parse(const TemplateValue& v, RectOffset& out, FieldParseContext& ctx) {
        constexpr const char* kExpected = "expected an array of 4 integers: left, right, top, bottom";
        // The count must be exact: there is no shorthand of one or two numbers for equal sides.
        if (v.kind != TemplateValue::Kind::Array || v.items.size() != 4) return ctx.Fail(kExpected);
        int values[4] = {};
        for (size_t i = 0; i < 4; ++i) {
            // Marks which item is being parsed for the length of this iteration, so that a failure
            // can be tied to its index.
            FieldParseContext::Scope scope(ctx, std::to_string(i));
            if (!FieldCodec<int>::Parse(v.items[i], values[i], ctx)) return false;
        }
        // [10, 12, 4, 2] means left 10, right 12, top 4, bottom 2, so RectOffset's initialiser
        // order has to match the authored one.
        out = RectOffset{values[0], values[1], values[2], values[3]};
        return true;
    }
};

namespace {

// T must derive from Graphic; the builder is typed on the concrete component while the member
// pointers come from the base.
template <class T>
void AddGraphicFields(ComponentTypeBuilder<T>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Image and Text in one place: new looks of either (slices, outlines) are added here.
void RegisterGraphics() {
    // The builder is kept in a variable so that the shared fields can be added before the
    // component's own.
    auto image = ComponentRegistry::Register<Image>("Image");
    AddGraphicFields(image);
    // fillAmount goes through SetFillAmount, the same entry point a Slider uses for a Filled
    // image; the other fields are plain members.
    image.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .AtLeast(0)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("fillCenter", &Image::fillCenter)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Above(0);

    auto text = ComponentRegistry::Register<Text>("Text");
    AddGraphicFields(text);
    // All plain members: Text compares its measuring inputs with its cache on each query, so no
    // setter has to announce a change. fontSize must be greater than zero, while outlineWidth may
    // be zero, which means no outline.
    text.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Above(0)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("fontStyle", &Text::fontStyle)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .AtLeast(0)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);
}

// The fields every Selectable shares; the colour block is flat so a designer sets one tint alone.
template <class T>
void AddSelectableFields(ComponentTypeBuilder<T>& b) {
    // A member pointer cannot reach into the nested ColorBlock, so each tint gets a pair of
    // lambdas. They copy one colour and leave the others at their defaults, and they only store
    // it, without calling ApplyState. interactable has a private member behind it and so needs its
    // accessor and setter.
    b.Field("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field(
            "normalColor", [](const T& s) { return s.colors.normalColor; },
            [](T& s, glm::vec4 c) { s.colors.normalColor = c; })
        .Field(
            "highlightedColor", [](const T& s) { return s.colors.highlightedColor; },
            [](T& s, glm::vec4 c) { s.colors.highlightedColor = c; })
        .Field(
            "pressedColor", [](const T& s) { return s.colors.pressedColor; },
            [](T& s, glm::vec4 c) { s.colors.pressedColor = c; })
        .Field(
            "disabledColor", [](const T& s) { return s.colors.disabledColor; },
            [](T& s, glm::vec4 c) { s.colors.disabledColor = c; })
        .Field(
            "colorMultiplier", [](const T& s) { return s.colors.colorMultiplier; },
            [](T& s, float m) { s.colors.colorMultiplier = m; })
        .AtLeast(0);
}

// T must derive from HorizontalOrVerticalLayoutGroup; padding and childAlignment come from its
// LayoutGroup side.
template <class T>
void AddLayoutGroupFields(ComponentTypeBuilder<T>& b) {
    b.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// Slider hands out raw pointers, but the field type is a Handle, so these getters wrap the pointer
// to match what the setter lambdas take.
Handle<RectTransform> FillRectOf(const Slider& s) { return Handle<RectTransform>(s.fillRect()); }
Handle<RectTransform> HandleRectOf(const Slider& s) { return Handle<RectTransform>(s.handleRect()); }

}  // namespace

void RegisterUiComponents() {
    // Uses RegisterTransform, unlike the ordinary components below. Each field goes through its
    // setter, so the rect is told of every change.
    ComponentRegistry::RegisterTransform<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Field("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    // Only alpha has a setter, which the animation binding at the end shares. The two flags are
    // plain members that announce nothing; Selectable::Update picks up such changes.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // Above(0) refuses zero for the resolution and the constant scale, while AtLeast(0) lets
    // matchWidthOrHeight be zero.
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Above(0)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .AtLeast(0)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor)
        .Above(0);
    RegisterGraphics();

    auto button = ComponentRegistry::Register<Button>("Button");
    // Button adds no authored fields of its own.
    AddSelectableFields(button);

    // Bounds before the value, so a value outside the default [0, 1] is not clamped on the way in.
    auto slider = ComponentRegistry::Register<Slider>("Slider");
    AddSelectableFields(slider);
    // With maxValue 100 and value 50, applying value first would store 1, and raising the bound
    // later would not bring 50 back. wholeNumbers also comes earlier, so the value is rounded as
    // it arrives. Setting value raises no event, but a bound can: minValue 5 moves the default 0
    // to 5 and notifies. The rects come last, and each one is drawn at the current value as soon
    // as it is set.
    slider.Field("direction", &Slider::direction, &Slider::SetDirection)
        .Field("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Field("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Field("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("fillRect", &FillRectOf, [](Slider& s, Handle<RectTransform> r) { s.SetFillRect(r.Get()); })
        .Field("handleRect", &HandleRectOf, [](Slider& s, Handle<RectTransform> r) { s.SetHandleRect(r.Get()); });

    auto input = ComponentRegistry::Register<InputField>("InputField");
    AddSelectableFields(input);
    // A characterLimit of zero is accepted; a negative one is not.
    input.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .AtLeast(0);

    // Every size and the priority go through setters; ignoreLayout alone is written directly.
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
        .Field("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority);
    // Both groups take the same authored fields, so a template can switch direction by changing
    // only the component name.
    auto horizontal = ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    AddLayoutGroupFields(horizontal);
    auto vertical = ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    AddLayoutGroupFields(vertical);

    // Bindings are process-wide and accumulate; add this one once.
    static const int alphaBinding = AnimationBindings::RegisterFloat<CanvasGroup>("alpha", &CanvasGroup::SetAlpha);
    (void)alphaBinding;
}

}  // namespace engine
