/*
 * Runs the whole content build in a fixed order: data files first, then the steps that write their
 * own files, and the manifest last. Each data file's objects are described from memory right after
 * they are written, then dropped. The first failure ends the run, so the manifest is written only
 * after every step has reported success, while files already written stay in place.
 */
#include "gen/generate.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace gen {

std::string manifest_lines(const std::string& file, const DataFile& objects) {
  std::string out;
  char line[160];
  for (size_t i = 0; i < objects.size(); i++) {
    const Object& o = objects[i];
    switch (o.kind) {
      case Kind::Bitmap:
        std::snprintf(line, sizeof line, "%s %zu bitmap %d %d %d\n", file.c_str(), i, o.image.w, o.image.h, o.depth);
        break;
      case Kind::Sample:
        std::snprintf(line, sizeof line, "%s %zu sample %zu %d\n", file.c_str(), i, o.sample.data.size(), o.sample.rate);
        break;
      case Kind::Font: {
        // Line height and the characters covered.
        int height = 0, first = 0, last = -1;
        if (!o.font.ranges.empty()) {
          first = o.font.ranges.front().first;
          last = o.font.ranges.back().last;
          if (!o.font.ranges.front().glyphs.empty()) height = o.font.ranges.front().glyphs.front().h;
        }
        std::snprintf(line, sizeof line, "%s %zu font %d %d %d\n", file.c_str(), i, height, first, last);
        break;
      }
      case Kind::Data:
        std::snprintf(line, sizeof line, "%s %zu data %zu\n", file.c_str(), i, o.data.size());
        break;
    }
    out += line;
  }
  return out;
}

bool generate_all(const std::string& out, const std::string& content) {
  Context ctx;
  ctx.out = out;
  ctx.content = content;
  // The result is not checked, since the folder may already exist; if it cannot be used, opening
  // the first data file fails.
  mkdir(out.c_str(), 0755);

  std::string manifest;
  struct DataStep {
    const char* file;
    bool (*make)(const Context&, DataFile&);
  } steps[] = {{"gfx.dat", make_gfx}, {"sprites.dat", make_sprites}, {"sfx.dat", make_sfx}};
  for (const DataStep& s : steps) {
    DataFile objects;
    if (!s.make(ctx, objects)) return false;
    if (!write_datafile(out + "/" + s.file, objects, ctx.password)) {
      std::fprintf(stderr, "kestrum_gen: cannot write %s\n", s.file);
      return false;
    }
    manifest += manifest_lines(s.file, objects);
  }
  if (!make_language(ctx) || !make_levels(ctx) || !make_pictures(ctx) || !make_music(ctx)) return false;

  std::ofstream m(out + "/content.manifest", std::ios::binary);
  m << manifest;
  return bool(m);
}

}  // namespace gen
