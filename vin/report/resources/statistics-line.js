            function drawVisualization@NUMGRAPH@() {
                var data = google.visualization.arrayToDataTable([
@DATA@
                ]);

                new google.visualization.LineChart(document.getElementById('visualization@NUMGRAPH@')).
                    draw(data, {title:'@NAMEGRAPH@', curveType: "function",
                    width: 1000, height: 500
                    });
              }
              google.setOnLoadCallback(drawVisualization@NUMGRAPH@);
