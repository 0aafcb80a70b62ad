// The folders of src/ are layers: a file includes only its own folder and lower ones, and no
// two files need each other. These tests read the sources and name every include that breaks
// the order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first; render and ui share a rank and may not include each other.
const std::map<std::string, int> LAYER_RANK = {
    {"platform", 0}, {"services", 1}, {"catalogue", 2}, {"world", 3}, {"render", 4},
    {"ui", 4},       {"match", 5},    {"frontend", 6},  {"app", 7},
};

struct include_line {
  std::string file;    // relative to src/, e.g. "world/unit.cpp"
  int line;
  std::string target;  // e.g. "match/level.h"
};

fs::path source_root() { return fs::path(KESTRUM_TEST_SOURCE_DIR).parent_path() / "src"; }

std::vector<include_line> project_includes(const fs::path& root) {
  static const std::regex include_re(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<include_line> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, include_re))
        found.push_back({fs::relative(entry.path(), root).generic_string(), n, m[1].str()});
    }
  }
  return found;
}

std::string folder_of(const std::string& path) { return path.substr(0, path.find('/')); }

// "world/unit.cpp" and "world/unit.h" are one module, "world/unit".
std::string module_of(const std::string& path) { return path.substr(0, path.rfind('.')); }

// A folder's own header ("render/render.h") only gathers the folder's headers for the rest of
// the program; a file of the folder that includes it is no circle.
bool is_folder_header(const std::string& module) {
  const std::string folder = folder_of(module);
  return module == folder + "/" + folder;
}

// An include is wrong when it reaches a folder of a higher rank, or another folder of the
// same rank. Returns the messages, one per wrong include.
std::vector<std::string> upward_includes(const std::vector<include_line>& includes) {
  std::vector<std::string> wrong;
  for (const include_line& inc : includes) {
    if (inc.target.find('/') == std::string::npos) continue;
    const std::string from = folder_of(inc.file), to = folder_of(inc.target);
    auto f = LAYER_RANK.find(from), t = LAYER_RANK.find(to);
    if (f == LAYER_RANK.end()) {
      wrong.push_back(inc.file + ": folder '" + from + "' has no place in the layer order");
      continue;
    }
    if (t == LAYER_RANK.end() || from == to) continue;
    if (t->second > f->second || t->second == f->second)
      wrong.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + from + " may not include " + inc.target);
  }
  return wrong;
}

// Modules that reach themselves again through their includes, each circle once.
std::vector<std::vector<std::string>> include_circles(const std::vector<include_line>& includes) {
  std::map<std::string, std::set<std::string>> edges;
  for (const include_line& inc : includes) {
    if (inc.target.find('/') == std::string::npos) continue;
    const std::string from = module_of(inc.file), to = module_of(inc.target);
    if (from == to || is_folder_header(from) || is_folder_header(to)) continue;
    edges[from].insert(to);
  }
  // Tarjan's strongly connected components.
  std::map<std::string, int> index, low;
  std::set<std::string> on_stack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> circles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    on_stack.insert(v);
    for (const std::string& w : edges[v]) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (on_stack.count(w)) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      on_stack.erase(w);
      component.push_back(w);
    } while (w != v);
    if (component.size() > 1) circles.push_back(component);
  };
  std::vector<std::string> starts;
  for (const auto& [v, _] : edges) starts.push_back(v);
  for (const std::string& v : starts)
    if (!index.count(v)) visit(v);
  return circles;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

}  // namespace

TEST(Layers, TheCheckSeesAWrongInclude) {
  const std::vector<include_line> sample = {
      {"world/unit.cpp", 7, "match/level.h"},       // up
      {"render/hud.cpp", 3, "ui/boxes.h"},          // sideways
      {"ui/menu.cpp", 4, "render/view.h"},          // sideways the other way
      {"match/setup.cpp", 9, "world/level.h"},      // down: fine
      {"world/unit.cpp", 8, "world/geometry.h"},    // own folder: fine
      {"world/unit.cpp", 9, "allegro_extra.h"},     // not ours: fine
  };
  const std::vector<std::string> wrong = upward_includes(sample);
  ASSERT_EQ(wrong.size(), 3u) << joined(wrong);
  EXPECT_EQ(wrong[0], "world/unit.cpp:7: world may not include match/level.h");
  EXPECT_EQ(wrong[1], "render/hud.cpp:3: render may not include ui/boxes.h");
  EXPECT_EQ(wrong[2], "ui/menu.cpp:4: ui may not include render/view.h");
}

TEST(Layers, TheCheckSeesACircle) {
  const std::vector<include_line> sample = {
      {"world/a.cpp", 1, "world/b.h"}, {"world/b.cpp", 1, "world/c.h"}, {"world/c.cpp", 1, "world/a.h"},
      {"world/d.cpp", 1, "world/world.h"}, {"world/world.h", 1, "world/d.h"},  // the folder's header
  };
  const auto circles = include_circles(sample);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(std::set<std::string>(circles[0].begin(), circles[0].end()),
            (std::set<std::string>{"world/a", "world/b", "world/c"}));
}

TEST(Layers, EveryIncludeOfTheGameGoesDown) {
  const auto includes = project_includes(source_root());
  ASSERT_GT(includes.size(), 100u) << "no sources found under " << source_root();
  const std::vector<std::string> wrong = upward_includes(includes);
  EXPECT_TRUE(wrong.empty()) << joined(wrong);
}

TEST(Layers, NoTwoFilesOfTheGameNeedEachOther) {
  const auto circles = include_circles(project_includes(source_root()));
  std::vector<std::string> lines;
  for (const auto& c : circles) {
    std::string line = "circle:";
    for (const std::string& m : c) line += " " + m;
    lines.push_back(line);
  }
  EXPECT_TRUE(lines.empty()) << joined(lines);
}
