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

// Through the global instance, which is the one the window was shown as. With the
// window unloaded nothing of the program is left loaded, and so the program ends.
void Command1Click() {
  Configuration->Unload();
  Configuration.Release();
}

}  // namespace configuration
}  // namespace tovra::windows
