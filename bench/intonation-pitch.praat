# Prints the F0 of a WAV file, one frame a line (time in s, F0 in Hz or
# "--undefined--" where unvoiced), as bench/intonation.py reads it.
#   praat --run bench/intonation-pitch.praat FILE.wav FLOOR CEILING
form Pitch
  sentence wav
  real floor 50
  real ceiling 300
endform
Read from file: wav$
To Pitch (cc): 0.005, floor, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, ceiling
n = Get number of frames
for i to n
  t = Get time from frame number: i
  f = Get value in frame: i, "Hertz"
  appendInfoLine: fixed$(t, 4), tab$, f
endfor
