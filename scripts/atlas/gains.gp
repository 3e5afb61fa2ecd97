# SPDX-License-Identifier: Apache-2.0
# Memory-colour gains against the zone's hue offset, one line per setting. Called by
# scripts/atlas.sh with svg, heading, amounts (the settings, as words) and prefix: the table of
# setting A is prefix.A.".csv", a sweep over the offset (display-pp sweep mem sat --amount A).
set terminal svg size 720,440 dynamic font "DejaVu Sans,11" noenhanced
set output svg
set datafile separator ","
set grid lc rgb "#dddddd"
set title heading
set xlabel "hue offset (whole degrees)"
set ylabel "saturation gain (register code, signed)"
set logscale xy
set xrange [1:479]
set key top right
# Offsets below one degree take the driver's default offset: not part of the curve.
degrees(d) = d >= 1 ? d : NaN
signed(c) = c >= 32768 ? c - 65536 : c
plot for [a in amounts] prefix.a.".csv" skip 1 using (degrees($2)):(signed($4)) \
    with steps lw 1.5 title "saturation ".a
