#pragma once
// Luma quantisation steps shaped by the eye's visibility threshold for each DCT basis function,
// scaled for a libjpeg quality the way libjpeg scales its own table.

#include <array>

namespace imaging {

struct VisibilityModel {
    double pixelsPerDegree = 48;   // viewing: how many pixels one degree of sight spans
    double flatness = 1;           // exponent on the threshold's shape (1: as modelled, 0: flat)
    double scale = 1;              // steps over libjpeg's standard table's geometric mean
};

// 64 steps in natural (row-major) order, 1…255 (baseline), for libjpeg quality 1…100.
std::array<unsigned int, 64> perceptualLumaSteps(int quality, const VisibilityModel &model = {});

} // namespace imaging
