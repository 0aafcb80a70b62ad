#include "frontend/statistics.h"

int32_t show_statistics_screen() {
  return 1;  // the statistics panels come with the statistics screen
}
