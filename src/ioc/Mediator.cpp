/*
 * Turns the handle a mediator stores into its view's reference.
 */
#include "ioc/Mediator.h"

#include "ioc/View.h"

namespace ioc {

View& Mediator::view() const {
    View* v = view_.Get();
    assert(v && "Mediator::view() used after its view was destroyed");
    return *v;
}

}  // namespace ioc
