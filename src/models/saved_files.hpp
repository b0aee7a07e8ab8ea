#pragma once

#include "libraries/model_helper.hpp"

namespace morvane {

// Every file that the models and the migrations save, each with what its reader would take. With the push
// service's, these are the files that a journal may hold.
Loadsave::SavedFiles listSavedFiles(ModelHelper& modelHelper);

} // namespace morvane
