// The computer pilots and the turret aiming of every active unit.
#pragma once

void update_ai();
