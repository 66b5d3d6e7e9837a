#pragma once

// The tuning of the overlap search between screenshots (stitch_rows.h), stated once.

// Stitching overlapping screenshots. A join needs a band of at least the larger of these many
// lines and this share of the content between the fixed bars, so that a few matching rows (a
// white gap, a ruled line) never join unrelated pictures.
inline constexpr int kStitchMinBandLines = 32;
inline constexpr int kStitchMinBandPercent = 5;
// Lossy shots (JPEG) match when the mean absolute difference per channel over the band is at
// most this many levels, measured on the lines' signatures (the means of 16 blocks along each
// line), which average the compression noise away. The band's own pixels are then checked against
// a wider limit: two shots of one page compressed apart differ by 2 to 5 levels a pixel at
// ordinary JPEG qualities (noise on noise), different content by 20 and more.
inline constexpr int kStitchLossyTolerance = 3;
inline constexpr int kStitchLossyPixelLimit = 12;
// A row of a fixed bar: at least this many thousandths of its pixels equal in every shot, and it
// lies in the top or bottom quarter. Equal means identical in lossless shots and no channel more
// than kStitchLossyPixelSpread apart in lossy ones, whose single pixels stray further than the
// band's mean around sharp edges.
inline constexpr int kStitchFixedRowPermille = 970;
inline constexpr int kStitchBarShareDivisor = 4;
inline constexpr int kStitchLossyPixelSpread = 16;
// In a lossy shot the last rows of a bar share their compression blocks (up to 16 rows) with the
// content beside them and change with it: a bar found in lossy shots goes on through up to this
// many rows that have at least kStitchLossyBarRowPermille of their pixels equal.
inline constexpr int kStitchLossyBarSlack = 16;
inline constexpr int kStitchLossyBarRowPermille = 500;
