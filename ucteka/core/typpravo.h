#pragma once
// Role templates of the rights tree; a right lists the roles that contain it.

enum TTypPravo { pTypNo, pTypUct, pTypFak, pTypSkl, pTypSpravca };
