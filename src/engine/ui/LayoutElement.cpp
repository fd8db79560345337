/*
 * Holds the destructor, which ties the class to one translation unit.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

LayoutElement::~LayoutElement() = default;

}  // namespace engine
