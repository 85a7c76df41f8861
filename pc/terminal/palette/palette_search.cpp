/*
 * Turns a palette name into a file path by testing for files in a fixed order of folders.
 * find_palette and where_looked share both is_searched and palette_folders, so the message names
 * the places that were tried. Nothing is remembered between calls: the disk is asked afresh.
 */
#include "pc/terminal/palette/palette_search.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "pc/terminal/session/own_folder.h"
#include "pc/terminal/session/user_folders.h"

#ifndef HUEM_INSTALLED_PALETTES
#define HUEM_INSTALLED_PALETTES "/usr/local/share/huem/palettes"
#endif

namespace term {

namespace {

bool exists(const std::string &path) {
  return access(path.c_str(), F_OK) == 0;
}

std::string user_folder() {
  std::string config = config_home();
  return config.empty() ? config : config + "/huem";
}

// huem lies in <prefix>/bin, huem-schemes in <prefix>/libexec/huem (or
// beside huem): the two places huem looks for its helper.
std::string installed_folder_beside_program() {
  // The libexec ending is tested first, as it is two levels deep: /opt/x/libexec/huem gives
  // /opt/x, where cutting one level would leave /opt/x/libexec. Otherwise /usr/local/bin gives
  // /usr/local; a folder directly under the root gives nothing.
  std::string folder = own_folder();
  if (folder.empty()) return std::string();
  const std::string helper_folder = "/libexec/huem";
  if (folder.size() > helper_folder.size() &&
      folder.compare(folder.size() - helper_folder.size(), helper_folder.size(), helper_folder) ==
          0)
    folder.erase(folder.size() - helper_folder.size());
  else if (size_t bin = folder.rfind('/'); bin != std::string::npos && bin > 0)
    folder.erase(bin);
  else
    return std::string();
  return folder + "/share/huem/palettes";
}

// Only a bare name is looked for elsewhere: a path means that path, and
// what is in the working folder comes first.
bool is_searched(const std::string &name) {
  return !name.empty() && name.find('/') == std::string::npos && !exists(name) &&
         !exists(name + ".pal");
}

}  // namespace

std::vector<std::string> palette_folders() {
  std::vector<std::string> folders;
  // Under /usr/local the last two may be the same folder; comparing with the one before is enough
  // to list it once.
  for (const std::string &f :
       {user_folder(), installed_folder_beside_program(), std::string(HUEM_INSTALLED_PALETTES)})
    if (!f.empty() && (folders.empty() || folders.back() != f)) folders.push_back(f);
  return folders;
}

std::string find_palette(const std::string &name) {
  if (!is_searched(name)) return name;
  // The folder outranks the ending: dusk.pal in the user's folder is found before a plain dusk
  // among the installed palettes.
  for (const std::string &folder : palette_folders())
    for (const char *ending : {"", ".pal"}) {
      std::string path = folder + "/" + name + ending;
      if (exists(path)) return path;
    }
  return name;
}

std::string where_looked(const std::string &name) {
  if (!is_searched(name)) return std::string();
  std::string line = "huem: looked for " + name + " and " + name + ".pal in this folder";
  std::vector<std::string> folders = palette_folders();
  for (size_t k = 0; k < folders.size(); ++k)
    line += (k + 1 < folders.size() ? ", " : " and ") + folders[k] + "/";
  return line;
}

}  // namespace term
