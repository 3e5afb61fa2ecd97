# SPDX-License-Identifier: Apache-2.0
# One field of a sweep: the register code against the setting, and beneath it on the same axis
# the read-back error (read back minus the setting). Called by scripts/atlas.sh with
#   csv, svg, heading, xlabel, codelabel   the table, the picture and its texts
#   bits                                   the code's width: it is drawn as a signed number
#                                          (0 draws it as it stands, unsigned)
#   range_min, range_max                   the native range (the clamp lies beyond it)
#   code_labels, error_labels              files of "set label" lines for each panel, made
#                                          from the table by atlas.sh (optional)
set terminal svg size 720,560 dynamic font "DejaVu Sans,11" noenhanced
set output svg
set datafile separator ","
set key off
set grid lc rgb "#dddddd"
set style line 1 lc rgb "#1f5fa8" lw 1.5
set style line 2 lc rgb "#b8401a" lw 1.5
signed(c) = bits == 0 ? c : (c >= 2**(bits - 1) ? c - 2**bits : c)
# Rows of the floor request (native -500) are not part of the sweep's axis.
in_sweep(x) = x > -400 ? x : NaN

set multiplot layout 2,1 title heading
set lmargin 10
set rmargin 4
set xrange [range_min - 12:range_max + 12]
set arrow 1 from range_min, graph 0 to range_min, graph 1 nohead lc rgb "#999999" dt 2
set arrow 2 from range_max, graph 0 to range_max, graph 1 nohead lc rgb "#999999" dt 2
set ylabel codelabel
set format x ""
if (exists("code_labels")) load code_labels
# Each setting's code and error are drawn over the setting, from x - 0.5 to x + 0.5.
centred(x) = in_sweep(x) - 0.5
plot csv skip 1 using (centred($1)):(signed($3)) with steps ls 1
unset label
set format x "%g"
set xlabel xlabel
set ylabel "read back - setting"
if (exists("error_labels")) load error_labels
plot csv skip 1 using (centred($1)):6 with steps ls 2
unset multiplot
