/*
 * Finds and loads the media module at the first request and keeps the outcome, good or bad, in one
 * static record that later calls answer from.
 */
#include "host/media_module/media_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct Loaded {
  bool tried = false;
  std::string file;  // set for the tests
  const MediaFunctions* functions = nullptr;
  std::string error;
};

Loaded& Module() {
  static Loaded loaded;
  return loaded;
}

// Beside the program, then in its private library folder relative to it.
std::vector<std::filesystem::path> Candidates() {
  std::error_code failed;
  // The Linux link to the running program, so the current folder plays no part. If it cannot be
  // read, there are no candidates.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const std::filesystem::path folder = program.parent_path();
  return {folder / MEDIA_MODULE_FILE, folder / VELKARO_MEDIA_MODULE_FOLDER / MEDIA_MODULE_FILE};
}

const MediaFunctions* Open(const std::filesystem::path& file, std::string& error) {
  // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Read once and kept, because dlerror clears its message when read.
    const char* why = dlerror();
    error = why != nullptr ? why : file.string() + ": cannot be loaded";
    return nullptr;
  }
  using Entry = const MediaFunctions* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, MEDIA_MODULE_ENTRY));
  if (entry == nullptr) {
    error = file.string() + " is not the program's media module";
    dlclose(handle);
    return nullptr;
  }
  const MediaFunctions* functions = entry();
  // The size is compared first, so version is read only from a structure of the expected size.
  if (functions == nullptr || functions->size != sizeof(MediaFunctions) ||
      std::string(functions->version) != VELKARO_VERSION) {
    error = file.string() + " belongs to another version of the program";
    dlclose(handle);
    return nullptr;
  }
  return functions;  // kept loaded until the program ends
}

}  // namespace

const MediaFunctions* MediaModule(std::string* error) {
  Loaded& loaded = Module();
  if (!loaded.tried) {
    // Set before the attempt, so a failure is remembered and not tried again.
    loaded.tried = true;
    if (!loaded.file.empty()) {
      loaded.functions = Open(loaded.file, loaded.error);
    } else {
      const std::vector<std::filesystem::path> candidates = Candidates();
      for (const std::filesystem::path& file : candidates) {
        std::error_code failed;
        if (!std::filesystem::is_regular_file(file, failed)) continue;
        loaded.functions = Open(file, loaded.error);
        // The first file that exists decides, even when it cannot be loaded.
        break;
      }
      if (loaded.functions == nullptr && loaded.error.empty()) {
        loaded.error = std::string(MEDIA_MODULE_FILE) + " is not installed beside the program";
      }
    }
  }
  if (error != nullptr) *error = loaded.error;
  return loaded.functions;
}

void SetMediaModuleFile(const std::string& path) {
  // Forgets the earlier outcome but unloads nothing, so function pointers already handed out stay
  // valid.
  Module() = Loaded{};
  Module().file = path;
}
