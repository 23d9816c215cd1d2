#include "windows/configuration.h"

#include "assets/layouts.h"

namespace tovra::windows {
namespace {

const forms::FormClass& ConfigurationClass() {
  static const forms::FormClass form_class = [] {
    forms::FormClass definition;
    definition.layout = &assets::ConfigurationLayout();
    definition.events.Click[u"Command1"] = configuration::Command1Click;
    return definition;
  }();
  return form_class;
}

}  // namespace

forms::GlobalForm Configuration{&ConfigurationClass};

namespace configuration {

// Does nothing yet: the work on the About window fills it in (unload the window and
// release its instance). Until then the window's close box closes it.
void Command1Click() {}

}  // namespace configuration
}  // namespace tovra::windows
