// The data-file entries the match picture, the head-up display and the radar draw, picked by
// number. Start-up checks them once, with the others: a file without them is a clear failure,
// not a match drawn with pieces missing.
#pragma once

// Whether every one exists with its kind (and the tiled strips are wider than 0, or their
// tiling would never end); the first that does not is logged.
bool render_entries_ok();
