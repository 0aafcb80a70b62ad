// Start-up services: configuration, log, language table, file lists, music list and timer.
#pragma once
#include "services/config.h"
#include "services/cursor.h"
#include "services/files.h"
#include "services/format_text.h"
#include "services/language.h"
#include "services/log.h"
#include "services/music_list.h"
#include "services/music_timer.h"
