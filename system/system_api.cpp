#include "system/system_api.h"

namespace tovra::system {

SystemApi& DefaultApi();  // the real system on Windows, a silent stand-in elsewhere

namespace {
SystemApi* installed = nullptr;
}  // namespace

SystemApi& Api() { return installed ? *installed : DefaultApi(); }

ScopedApi::ScopedApi(SystemApi& api) : previous_(installed) { installed = &api; }
ScopedApi::~ScopedApi() { installed = previous_; }

}  // namespace tovra::system
