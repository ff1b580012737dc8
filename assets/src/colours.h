/*
 * Defines the colours that the drawing code hands to its pens and brushes, grouped by subject,
 * with darker and lighter companions for shading. They are inline constants, so each source file
 * that includes them refers to the same objects.
 */
#pragma once

#include <QColor>

// The materials every picture draws with, so the head, the gun and the figure look the same
// wherever they appear.
namespace colours {

inline const QColor kOutline{34, 22, 20};

// writePictures pins this same RGB value as a literal for the pond frames, so change both
// together.
inline const QColor kWater{51, 102, 153};
inline const QColor kWaterCrest{92, 145, 192};
inline const QColor kWaterTrough{38, 80, 126};
inline const QColor kWaterFoam{170, 205, 230};

inline const QColor kSkin{238, 190, 150};
inline const QColor kSkinShade{206, 146, 110};
inline const QColor kSkinLight{252, 226, 200};
inline const QColor kHair{58, 38, 28};
inline const QColor kHairLight{104, 74, 52};
inline const QColor kEyeWhite{248, 248, 244};
inline const QColor kPupil{30, 40, 60};
inline const QColor kMouth{120, 30, 34};
inline const QColor kTeeth{246, 242, 228};

inline const QColor kBlood{200, 22, 28};
inline const QColor kBloodDark{120, 8, 14};
inline const QColor kBloodLight{244, 104, 96};

inline const QColor kSteel{46, 50, 60};
inline const QColor kSteelDark{22, 24, 30};
inline const QColor kSteelLight{150, 160, 178};
inline const QColor kWood{128, 72, 36};
inline const QColor kWoodDark{82, 42, 20};
inline const QColor kWoodLight{176, 112, 62};
inline const QColor kBrass{214, 170, 70};
inline const QColor kShell{196, 30, 36};

inline const QColor kSuit{26, 26, 32};
inline const QColor kSuitLight{78, 80, 94};
inline const QColor kShirt{242, 242, 236};

// Also repeated as a literal in writePictures, where it is pinned for the shotgun frames.
inline const QColor kShotGround{0, 0, 255};
inline const QColor kFigureGround{255, 255, 255};

}  // namespace colours
