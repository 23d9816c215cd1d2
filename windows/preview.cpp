#include "windows/preview.h"

#include "assets/layouts.h"

namespace tovra::windows {
namespace {

const forms::FormClass& PreviewClass() {
  static const forms::FormClass form_class = [] {
    forms::FormClass definition;
    definition.layout = &assets::PreviewLayout();
    definition.events.Load = preview::Load;
    return definition;
  }();
  return form_class;
}

}  // namespace

forms::GlobalForm Preview{&PreviewClass};

namespace preview {

// Does nothing yet: the work on the preview window fills it in. It will read the
// preview box's handle from the command line, take the box's size and make the
// window a child of the box. Until then the window shows at its stored place.
void Load() {}

}  // namespace preview
}  // namespace tovra::windows
