#pragma once
// Stands for the game's view; reaching it is fine.
