#pragma once
#include "bridge/dispatcher.h"

namespace wirasta::update {

// Registers the four update commands of the main window.
void add_updater_commands(bridge::Dispatcher& dispatcher);

}  // namespace wirasta::update
