# SPDX-License-Identifier: Apache-2.0
# The memory-colour read-back error over the hue offset and the setting: one cell per whole
# degree and setting. Called by scripts/atlas.sh with csv (degrees, setting, error rows), svg,
# heading, max_degrees and one_degree (the note for the first degree, which is not drawn: its
# errors are off the colour scale).
set terminal svg size 720,480 dynamic font "DejaVu Sans,11" noenhanced
set output svg
set datafile separator ","
set title heading."\n".one_degree
set xlabel "hue offset (whole degrees)"
set ylabel "saturation setting"
set cblabel "read back - setting"
set xrange [1.5:max_degrees + 0.5]
set yrange [-100.5:100.5]
set cbrange [-3:3]
set palette defined (-3 "#2b4f8f", -1 "#9ec5e8", 0 "#f7f7f7", 1 "#f2b38f", 3 "#a8321a")
set key off
set tics out
plot csv skip 1 using 1:2:3 with image
