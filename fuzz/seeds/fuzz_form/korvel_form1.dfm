object Form1: TForm1
  Left = 184
  Top = 155
  Width = 736
  Height = 359
  Caption = 'Korvel (2009-2010)'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  DesignSize = (
    728
    325)
  PixelsPerInch = 96
  TextHeight = 13
  object Memo1: TMemo
    Left = 0
    Top = 152
    Width = 721
    Height = 121
    TabOrder = 0
  end
  object StringGrid1: TStringGrid
    Left = 0
    Top = 0
    Width = 721
    Height = 145
    Anchors = [akLeft, akTop, akRight, akBottom]
    BiDiMode = bdLeftToRight
    ColCount = 12
    FixedCols = 0
    ParentBiDiMode = False
    TabOrder = 1
    ColWidths = (
      40
      44
      45
      52
      37
      40
      37
      37
      67
      70
      84
      147)
  end
  object btnAPI: TButton
    Left = 304
    Top = 288
    Width = 75
    Height = 25
    Caption = 'ReadAPI'
    TabOrder = 2
    OnClick = btnAPIClick
  end
  object OpenFileDlg: TOpenDialog
    FileName = 'mbr.bin'
    Filter = '*.BIN'
    Left = 216
    Top = 8
  end
end
