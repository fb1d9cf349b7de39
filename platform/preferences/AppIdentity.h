#pragma once

namespace AppIdentity {
// Sets the application's names, so preferences and caches land in Pelorin's own folders.
void apply();
}
