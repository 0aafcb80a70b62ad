#include <allegro.h>

int main() {
  if (allegro_init() != 0) return 1;
  allegro_message("Kestrum\n");
  return 0;
}
END_OF_MAIN()
