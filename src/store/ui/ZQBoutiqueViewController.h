#pragma once
// The premium-picks screen lives with its modes and rows in store/ui/boutique/.
#include "store/ui/boutique/ZQBoutiqueViewController.h"
