! Reference lines for the input echoes: the row layouts of the stiffness and load table, the
! tie-back block and the user p-y curves, written by the Fortran run-time library from the same
! values as the tests (tests/input/stiffnessAndLoadTableTest.cpp, userPyCurvesTest.cpp).
! Build and run: gfortran -o /tmp/echoReference echoReference.f90 && /tmp/echoReference > echoReference.txt
program echoReference
  implicit none
  double precision :: cos30, k, fh
  cos30 = cos(30.0d0 * dble(3.1416e0) / 180.0d0)
  k = 1.5d0 * 29.0d6 * cos30 / (12.0d0 * 15.0d0)
  fh = -50000.0d0 * cos30

  ! Stiffness and load table: opening, closing and complete rows.
1 format(5X, I4, 4X, I3, 1X, 1P, 6E10.3)
2 format(9X, I4, I3, 1X, 1P, 6E10.3)
3 format(5X, 2I4, I3, 1X, 1P, 6E10.3)
  write (*, 1) 0, 1, 1.0d10, 0d0, 0d0, 0d0, 0d0, 0d0
  write (*, 2) 10, 0, 1.0d10, 0d0, 0d0, 0d0, 0d0, 0d0
  write (*, 1) 10, 1, 2.0d10, 0d0, 0d0, 0d0, 0d0, 0d0
  write (*, 2) 20, 0, 3.0d10, 0d0, 0d0, 0d0, 0d0, 0d0
  write (*, 3) 5, 5, 0, 1.0d10, 1000d0, 0d0, 0d0, 0d0, 0d0
  write (*, 1) 0, 1, 5.0d9, 0d0, 0d0, 0d0, 0d0, -500d0
  write (*, 2) 4, 1, 5.0d9, 100d0, 0d0, 0d0, 0d0, -500d0
  write (*, 2) 8, 0, 5.0d9, 0d0, 0d0, 6000d0, 0d0, -500d0
  write (*, 3) 12, 12, 0, 2.2d10, 0d0, 5000d0, 0d0, 0d0, 0d0
  write (*, 3) 14, 18, 0, 2.4d10, 0d0, 100d0, 0d0, 2.0d6, 0d0
  write (*, 3) 10, 10, 0, 1.5d10, fh, k, 0d0, 0d0, 0d0

  ! Tie-back block row.
  write (*, '(6X, 1P, 7E10.3)') 10d0, 1.5d0, 29.0d6, 15d0, 30d0, 8d0, 50000d0

  ! User p-y curves without generation: rows (0, 0) and (1, 0), two points of the second curve,
  ! and row (., 1).
  write (*, '(5X, 2I4, I3, 5X, 2E14.3, 8X, I4)') 2, 2, 0, 1d0, 1d0, 2
  write (*, '(5X, I4, 4X, I3, 5X, 1P, 2E14.3, 10X, I3)') 8, 1, 2d0, 0.5d0, 3
  write (*, '(17X, 1PE10.3, 10X, 1PE10.3)') 0.5d0, 200d0
  write (*, '(17X, 1PE10.3, 10X, 1PE10.3)') 1d0, 300d0
  write (*, '(9X, I4, I3, 5X, 1P, 2E14.3, 10X, I3)') 12, 1, 1d0, 1d0, 2
end program echoReference
