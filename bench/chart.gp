# The benchmark's chart, drawn from the driver's CSV files:
#   gnuplot -e "results='results.csv'; ticks='ticks.csv'; output='chart.png'; title='...'" bench/chart.gp
# Top: every figure that has a floor to compare with, as nolu / floor on a log
# scale (1 = as cheap as the floor), coloured by its target, with the target's
# mark on the bar and both values above it. Bottom: each tick's time against
# the first tick plus a second per tick, for both programs.
if (!exists("results")) results = 'build/bench/results.csv'
if (!exists("ticks")) ticks = 'build/bench/ticks.csv'
if (!exists("output")) output = 'build/bench/chart.png'
if (!exists("title")) title = ''

set encoding utf8
set terminal pngcairo size 1300,1000 font "DejaVu Sans,11" noenhanced
set output output
set datafile separator comma
set multiplot title "nolu.exe against the floor program" . (title eq '' ? '' : ' (' . title . ')') font ",14"

met_colour(met) = met eq "yes" ? 0x2e9d4c : (met eq "no" ? 0xd23c3c : 0x9a9a9a)
# "<= 1.05x" is a ratio target; any other ("< 5 ms", "<= 64 KiB") is nolu's own bound.
is_ratio_target(target) = strlen(target) > 3 && target[1:2] eq "<=" && target[strlen(target):strlen(target)] eq "x"
ratio_target(target) = is_ratio_target(target) ? real(target[4:strlen(target) - 1]) : NaN
value_text(value, unit) = unit eq "KiB" && value >= 1024 ? sprintf("%.1f MiB", value / 1024) \
                          : sprintf("%.3g %s", value, unit)
bar_text(nolu, floor, ratio, unit, target) = sprintf("%.2f×\n", ratio) . value_text(nolu, unit) . "\nfloor " . value_text(floor, unit) \
                                      . (target eq '' ? '' : "\ntarget " . target)
# Rows without a ratio (a signed drift) take no place on the axis; the bars
# start at 1, the floor, so a figure below the floor points down.
has_ratio(ratio) = ratio ne ''
slot(ratio) = (bars = bars + has_ratio(ratio), has_ratio(ratio) ? bars : NaN)
name(figure, ratio) = has_ratio(ratio) ? figure : NaN
half_bar = 0.3
max(a, b) = a > b ? a : b
# Above the bar or its target mark, whichever is higher, and inside the plot.
label_height(ratio, target) = (h = max(max(ratio, 1), target == target ? target : 1), h < 3 ? h : 3)

set origin 0, 0.42
set size 1, 0.54
set title "nolu / floor per figure, lowest of each program's runs\n" \
          . "green: target met, red: missed, grey: no target; black mark: a ratio target"
set logscale y 2
# The targets lie within 5% of the floor, so the scale is finest around 1.
set yrange [0.5:6]
set ytics ("0.5" 0.5, "0.8" 0.8, "1 = floor" 1, "1.25" 1.25, "1.5" 1.5, "2" 2, "3" 3, "4" 4, "6" 6)
set grid ytics lc rgb "#dddddd"
set xtics rotate by 25 right nomirror
set ylabel "nolu / floor"
set style fill solid 0.85 noborder
set key off
set bmargin 7
bars = 0
plot bars = 0, results skip 1 \
         using (slot(strcol(5))):5:(bars - half_bar):(bars + half_bar):(1):5:(met_colour(strcol(7))):xtic(name(strcol(1), strcol(5))) \
         with boxxyerror lc rgb variable, \
     bars = 0, results skip 1 using (slot(strcol(5))):(ratio_target(strcol(6))):(half_bar + 0.06) \
         with xerrorbars pt -1 lw 3 lc rgb "black", \
     bars = 0, results skip 1 using (slot(strcol(5))):(label_height($5, ratio_target(strcol(6)))):(bar_text($3, $4, $5, strcol(2), strcol(6))) \
         with labels offset 0, 3.2 font ",9", \
     1 with lines dt 2 lw 1.5 lc rgb "#555555"

unset logscale y
set origin 0, 0
set size 1, 0.42
set bmargin 4
set title "tick drift: each tick's time minus (first tick + 1 s per tick), seen on the screen; target: under 5 ms at the last tick"
set xlabel "tick"
set ylabel "drift (ms)"
set yrange [*:*]
set ytics auto
set xtics norotate auto
set key top left
set grid xtics ytics lc rgb "#dddddd"
set datafile missing NaN
plot ticks skip 1 using 3:(strcol(1) eq "nolu" && $2 == 0 ? $5 : NaN) with lines \
         lw 1.5 lc rgb "#1a8cff" title "nolu", \
     ticks skip 1 using 3:(strcol(1) eq "floor" && $2 == 0 ? $5 : NaN) with lines \
         lw 1.5 lc rgb "#e08a00" title "floor", \
     0 with lines dt 2 lc rgb "#555555" notitle

unset multiplot
