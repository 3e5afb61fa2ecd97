# SPDX-License-Identifier: Apache-2.0
# The hue circle with each memory-colour zone's default span. Called by scripts/atlas.sh with
# svg, heading, arcs (angle, radius, colour rows tracing each span, a blank line between spans)
# and zone_labels (a file of "set label" lines).
set terminal svg size 520,520 dynamic font "DejaVu Sans,11" noenhanced
set output svg
set title heading
set polar
set angles degrees
set size square
unset border
unset xtics
unset ytics
unset raxis
unset rtics
set rrange [0:1.3]
set grid polar 30 lc rgb "#dddddd"
set ttics 0,30 format "%g" font ",10"
set key off
load zone_labels
plot arcs using 1:2:3 with lines lw 16 lc rgb variable
